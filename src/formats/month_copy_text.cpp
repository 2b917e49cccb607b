#include "formats/month_copy_text.h"

#include "formats/convention_text.h"
#include "formats/copy_footer.h"
#include "formats/month_layout.h"
#include "formats/report_text.h"
#include "runs/current_run.h"

namespace mwq {

namespace {

constexpr std::size_t kMonthColumn = 34;   // characters after the margin before the month
constexpr std::size_t kSecondColumn = 36;  // characters after the margin before "finishes"
constexpr std::string_view kMargin = "     ";

// Lines of the table: the margin, the text. Empty lines have no margin.
struct TableLines {
  const MonthCopyLayout& layout;
  std::vector<std::string> lines;
  void Add(const std::string& text) { lines.push_back(text.empty() ? text : layout.margin + text); }
};

void PlaceAndZoneLines(const CurrentRun& run, TableLines& out, const ReportDay& day) {
  const Place& place = run.Place;
  const std::string year = std::to_string(run.CurrentDate.year);
  out.Add(PadRight(MonthPlaceText(run), kMonthColumn) + "  " + UpperCaseText(day.monthName) + " " + year);
  out.Add("");
  out.Add(RunZoneText(run) + "  Height ASL: " + std::to_string(place.height) + "m");
  out.Add(NamesMethodTwilight(run)
              ? MonthMethodTwilightText(run)
              : "Twilight angle Fajr: " + FixedText(run.Settings.fajrAngle, 2, 2) + " deg," +
                    " Isha: " + FixedText(run.Settings.ishaAngle, 2, 2) + " deg");
  if (place.summerTime != 1) return;
  const std::string starts = "Summer Time:   starts  " + SummerStartText(run);
  out.Add(PadRight(starts, kSecondColumn) + "finishes " + SummerEndText(run));
}

}  // namespace

MonthCopyLayout MonthCopyLayoutOf(const Settings& s) {
  const MonthColumns columns = BuildMonthColumns(s);
  return {(s.ishaChoice == 3 && s.asrChoice == 3) ? "" : std::string(kMargin), columns.heading, columns.rule};
}

std::vector<std::string> MonthCopyHeaderLines(const CurrentRun& run, const MonthCopyLayout& layout,
                                              const ReportDay& day, bool wantCustom) {
  TableLines out{layout, {}};
  if (wantCustom) {
    const std::string& custom = run.Settings.customLine;
    std::string line;
    if (layout.rule.size() > custom.size()) line.assign((layout.rule.size() - custom.size()) / 2, ' ');
    out.Add(line + custom);
  }
  out.Add(layout.rule);
  PlaceAndZoneLines(run, out, day);
  out.Add("");
  out.Add(layout.rule);
  out.Add(layout.heading);
  out.Add(layout.rule);
  return out.lines;
}

std::string MonthCopyRowLine(const CurrentRun& run, const MonthCopyLayout& layout, const ReportDay& day) {
  TableLines out{layout, {}};
  out.Add(MonthRowText(run, day));
  return out.lines.front();
}

std::vector<std::string> MonthCopyEndLines(const CurrentRun& run, const MonthCopyLayout& layout) {
  const Settings& s = run.Settings;
  TableLines out{layout, {}};
  out.Add(layout.rule);
  out.Add("NOTES:");
  out.Add("");
  out.Add("Height ASL: height above sea level in metres");
  if (s.fajrChoice != 1) out.Add("Fajr/7: Fajr time using 1/7th night rule.");
  out.Add("Zawal: Midday - should not pray 5 mins before or after.");
  if (s.asrChoice != 2) out.Add("Asr[1]: Asr Shafi (shadow = 1x object).");
  if (s.asrChoice != 1) out.Add("Asr[2]: Asr Hanafi (shadow = 2x object).");
  if (s.ishaChoice != 1) out.Add("Isha/7: Isha time using 1/7th night rule.");
  if (run.SummerSeen == 1) out.Add("* : one hour added for Summer Time.");
  if (run.FajrFailSeen == 1) out.Add("?? : twilight persists between sunset and sunrise.");
  if (run.StandInSeen != conventions::TimeSource::kCalculated)
    out.Add("+ : " + StandInText(run.StandInSeen, run.Convention, run.Place) + ".");
  out.Add("");
  out.Add(layout.rule);
  out.Add(CopyFooterLine(run));
  out.Add(CopyFreeLine());
  out.Add(layout.rule);
  return out.lines;
}

}  // namespace mwq
