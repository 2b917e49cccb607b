#include "formats/day_copy.h"

#include "formats/convention_text.h"
#include "formats/copy_footer.h"
#include "formats/report_text.h"
#include "runs/current_run.h"
#include "runs/shown_clock.h"

namespace mwq {

namespace {

constexpr std::size_t kScreenRuleWidth = 71;
constexpr std::size_t kCopyRuleWidth = 65;
constexpr std::string_view kNoTime = "??:??";

constexpr std::size_t kLabelWidth = 23;  // a column's label, filled out with dots

struct PrayerLine {
  Column column;
  bool shown;
  ClockTime time;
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
  if (p.DayStandIn != conventions::TimeSource::kCalculated) {
    std::string text = StandInText(p.DayStandIn, p.Convention, p.Place);
    text[0] = 'T';
    lines.push_back(text);
  }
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
  // The copy's order: the 1/7-night Fajr first, its Isha last.
  const PrayerLine table[] = {
      {Column::kFajr7, s.fajrChoice != 1, t.fajr7}, {Column::kFajr, s.fajrChoice != 2, t.fajr},
      {Column::kSunrise, true, t.sunrise},          {Column::kZawal, true, t.noon},
      {Column::kAsr1, s.asrChoice != 2, t.asr1},    {Column::kAsr2, s.asrChoice != 1, t.asr2},
      {Column::kMaghrib, true, t.maghrib},          {Column::kIsha, s.ishaChoice != 2, t.isha},
      {Column::kIsha7, s.ishaChoice != 1, t.isha7},
  };
  std::vector<std::string> lines;
  for (const PrayerLine& line : table) {
    if (!line.shown) continue;
    std::string label(ColumnOf(line.column).copyLabel);
    label.resize(kLabelWidth, '.');
    const std::string time = ColumnMissing(p.PrayerDay, line.column)
                                 ? std::string(kNoTime)
                                 : ClockTimeText(line.time.hours, line.time.minutes, 2);
    lines.push_back("   " + label + time);
  }
  return lines;
}

std::vector<std::string> DayScreenLines(const CurrentRun& run, const ReportDay& day) {
  return ReportBody(run, day, kScreenRuleWidth, "/ ");
}

std::vector<std::string> DayCopyLines(const CurrentRun& run, const ReportDay& day) {
  std::vector<std::string> lines = ReportBody(run, day, kCopyRuleWidth, " / ");
  lines.push_back(CopyFooterLine(run));
  lines.push_back(CopyFreeLine());
  lines.push_back(std::string(kCopyRuleWidth, '='));
  return lines;
}

}  // namespace mwq
