#include "report/month_copy.h"

#include <string>

#include "platform/read_line.h"
#include "program/program.h"
#include "formats/convention_text.h"
#include "formats/copy_footer.h"
#include "formats/month_layout.h"
#include "report/report_output.h"
#include "formats/report_text.h"
#include "ui/colours.h"
#include "ui/input_fields.h"

namespace mwq {

namespace {

constexpr std::size_t kCustomLineMax = 60;
constexpr std::size_t kMonthColumn = 34;   // characters after the margin before the month
constexpr std::size_t kSecondColumn = 36;  // characters after the margin before "finishes"
constexpr std::string_view kMargin = "     ";

// A line of the table: the margin, the text, CR LF. Empty lines have no margin.
void TableLine(ReportCopy& copy, const std::string& text) {
  PrintLine(copy, text.empty() ? text : copy.TableMargin + text);
}

void CustomLine(const CurrentRun& run, ReportCopy& copy) {
  const std::string& custom = run.Settings.customLine;
  std::string line;
  if (copy.MonthRule.size() > custom.size()) line.assign((copy.MonthRule.size() - custom.size()) / 2, ' ');
  TableLine(copy, line + custom);
}

void PlaceAndZoneLines(const CurrentRun& run, ReportCopy& copy, const ReportDay& day) {
  const Place& place = run.Place;
  const std::string year = std::to_string(run.CurrentDate.year);
  TableLine(copy,
            PadRight(MonthPlaceText(run), kMonthColumn) + "  " + UpperCaseText(day.monthName) + " " + year);
  TableLine(copy, "");
  TableLine(copy, RunZoneText(run) + "  Height ASL: " + std::to_string(place.height) + "m");
  TableLine(copy, NamesMethodTwilight(run)
                      ? MonthMethodTwilightText(run)
                      : "Twilight angle Fajr: " + FixedText(run.Settings.fajrAngle, 2, 2) + " deg," +
                            " Isha: " + FixedText(run.Settings.ishaAngle, 2, 2) + " deg");
  if (place.summerTime != 1) return;
  const std::string starts = "Summer Time:   starts  " + SummerStartText(run);
  TableLine(copy, PadRight(starts, kSecondColumn) + "finishes " + SummerEndText(run));
}

}  // namespace

bool AskCustomLine(Program& p) {
  TextScreen& s = p.screen;
  s.WriteLn();
  s.Write("Do you want a custom line of text which will appear at top of table? (Y/N)");
  if (ReadChoice(p, 'Y', 'N', 'N') != 'Y') return false;
  s.WriteLn();
  s.WriteLn("The current custom line is:");
  s.WriteLn();
  s.TextColor(colour::kYellow);
  s.WriteLn(p.Settings.customLine);
  s.WriteLn();
  s.TextColor(colour::kWhite);
  s.WriteLn("Press ENTER to keep or enter a new line of text, maximum 60 characters:");
  s.WriteLn();
  s.TextColor(colour::kYellow);
  const std::string typed = ReadLine(s, p.keyboard, kCustomLineMax);
  if (!typed.empty()) p.Settings.customLine = typed;
  s.TextColor(colour::kWhite);
  return true;
}

void WriteMonthCopyHeader(Program& p, const ReportDay& day, bool wantCustom) {
  OpenReportOutput(p);
  if (p.LastIOResult != kIoOk) return;
  WriteMonthCopyHeaderLines(p, p, day, wantCustom);
}

void WriteMonthCopyHeaderLines(const CurrentRun& run, ReportCopy& copy, const ReportDay& day,
                               bool wantCustom) {
  const Settings& s = run.Settings;
  copy.TableMargin = (s.ishaChoice == 3 && s.asrChoice == 3) ? "" : std::string(kMargin);
  if (wantCustom) CustomLine(run, copy);
  TableLine(copy, copy.MonthRule);
  PlaceAndZoneLines(run, copy, day);
  TableLine(copy, "");
  TableLine(copy, copy.MonthRule);
  TableLine(copy, copy.MonthHeading);
  TableLine(copy, copy.MonthRule);
}

void WriteMonthCopyRow(const CurrentRun& run, ReportCopy& copy, const ReportDay& day) {
  if (copy.ReportOutput) TableLine(copy, MonthRowText(run, day));
}

void WriteMonthCopyEnd(Program& p) {
  if (!p.ReportOutput) return;
  WriteMonthCopyEndLines(p, p);
  CloseReportOutput(p);
}

void WriteMonthCopyEndLines(const CurrentRun& run, ReportCopy& p) {
  const Settings& s = run.Settings;
  TableLine(p, p.MonthRule);
  TableLine(p, "NOTES:");
  TableLine(p, "");
  TableLine(p, "Height ASL: height above sea level in metres");
  if (s.fajrChoice != 1) TableLine(p, "Fajr/7: Fajr time using 1/7th night rule.");
  TableLine(p, "Zawal: Midday - should not pray 5 mins before or after.");
  if (s.asrChoice != 2) TableLine(p, "Asr[1]: Asr Shafi (shadow = 1x object).");
  if (s.asrChoice != 1) TableLine(p, "Asr[2]: Asr Hanafi (shadow = 2x object).");
  if (s.ishaChoice != 1) TableLine(p, "Isha/7: Isha time using 1/7th night rule.");
  if (run.SummerSeen == 1) TableLine(p, "* : one hour added for Summer Time.");
  if (run.FajrFailSeen == 1) TableLine(p, "?? : twilight persists between sunset and sunrise.");
  TableLine(p, "");
  TableLine(p, p.MonthRule);
  TableLine(p, CopyFooterLine(run));
  TableLine(p, CopyFreeLine());
  TableLine(p, p.MonthRule);
}

}  // namespace mwq
