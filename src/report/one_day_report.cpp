#include "report/one_day_report.h"

#include <string_view>

#include "program/program.h"
#include "report/convention_text.h"
#include "report/copy_footer.h"
#include "report/report_output.h"
#include "report/report_text.h"

namespace mwq {

namespace {

constexpr std::size_t kScreenRuleWidth = 71;
constexpr std::size_t kCopyRuleWidth = 65;
constexpr std::string_view kNoTime = "??:??";

struct PrayerLine {
  std::string_view label;
  bool shown;
  ClockTime time;
  bool missing;
};

// "Latitude ..." and "Reference longitude ..."; the screen and the copy differ
// only in the space before the Isha angle.
std::vector<std::string> PlaceLines(const CurrentRun& p, std::string_view angleSeparator) {
  const Place& place = p.Place;
  return {"Latitude " + AngleText(p.Place.latitude, 'N', 'S') + "     Longitude " +
              AngleText(place.longitude, 'E', 'W') + "     Height ASL: " + std::to_string(place.height) + "m",
          "Reference longitude " + AngleText(place.refLongitude, 'E', 'W') + "     " +
              (NamesMethodTwilight(p)
                   ? DayMethodTwilightText(p, angleSeparator)
                   : "Twilight angle am/pm: " + FixedText(p.Settings.fajrAngle, 2, 2) +
                         std::string(angleSeparator) + FixedText(p.Settings.ishaAngle, 2, 2) + " deg")};
}

// The lines from the heading to the closing rule, without the screen's first
// empty line and the copy's footer.
std::vector<std::string> ReportBody(const CurrentRun& p, const ReportDay& day, std::size_t ruleWidth,
                                    std::string_view angleSeparator) {
  const std::string rule(ruleWidth, '=');
  std::vector<std::string> lines{rule, DayHeadingLine(p, day), ""};
  for (std::string& line : DayPrayerLines(p, day.times)) lines.push_back(std::move(line));
  lines.push_back("");
  lines.push_back(rule);
  for (std::string& line : PlaceLines(p, angleSeparator)) lines.push_back(std::move(line));
  if (p.SummerHour == 1) lines.push_back("One Hour Added for Summer Time");
  lines.push_back(rule);
  return lines;
}

}  // namespace

std::string DayHeadingLine(const CurrentRun& p, const ReportDay& day) {
  const Date& d = p.CurrentDate;
  const std::string zone = p.ClockZone.empty() ? "" : " (" + p.ClockZone + ")";
  return "Start of prayer times at " + p.Place.name + zone + " on " + day.weekday + " " +
         std::to_string(d.day) + " " + day.monthName + " " + std::to_string(d.year) + " :-";
}

std::vector<std::string> DayPrayerLines(const CurrentRun& p, const ReportTimes& t) {
  const Settings& s = p.Settings;
  const PrayerDay& d = p.PrayerDay;
  const PrayerLine table[] = {
      {"   Fajr (1/7 rule)........", s.fajrChoice != 1, t.fajr7, d.noSunriseSunset == 1},
      {"   Fajr...................", s.fajrChoice != 2, t.fajr, d.noFajr == 1},
      {"   Sunrise................", true, t.sunrise, d.noSunriseSunset == 1},
      {"   Zawal..................", true, t.noon, false},
      {"   Asr [1]................", s.asrChoice != 2, t.asr1, d.noAsr1 == 1},
      {"   Asr [2]................", s.asrChoice != 1, t.asr2, d.noAsr2 == 1},
      {"   Maghrib/Sunset.........", true, t.maghrib, d.noSunriseSunset == 1},
      {"   Isha...................", s.ishaChoice != 2, t.isha, d.noIsha == 1},
      {"   Isha (1/7 rule)........", s.ishaChoice != 1, t.isha7, d.noSunriseSunset == 1},
  };
  std::vector<std::string> lines;
  for (const PrayerLine& line : table) {
    if (!line.shown) continue;
    const std::string time =
        line.missing ? std::string(kNoTime) : ClockTimeText(line.time.hours, line.time.minutes, 2);
    lines.push_back(std::string(line.label) + time);
  }
  return lines;
}

void WriteDayScreenReport(Program& p, const ReportDay& day) {
  p.screen.ClrScr();
  p.screen.WriteLn();
  for (const std::string& line : ReportBody(p, day, kScreenRuleWidth, "/ ")) p.screen.WriteLn(line);
  p.screen.WriteLn();
}

void WriteDayCopy(Program& p, const ReportDay& day) {
  OpenReportOutput(p);
  if (p.LastIOResult != kIoOk) return;
  WriteDayCopyLines(p, p, day);
  CloseReportOutput(p);
}

void WriteDayCopyLines(const CurrentRun& run, ReportCopy& copy, const ReportDay& day) {
  for (const std::string& line : ReportBody(run, day, kCopyRuleWidth, " / ")) PrintLine(copy, line);
  PrintLine(copy, CopyFooterLine(run));
  PrintLine(copy, CopyFreeLine());
  PrintLine(copy, std::string(kCopyRuleWidth, '='));
}

}  // namespace mwq
