#include "formats/month_layout.h"

#include <string_view>

#include "astro/astro_constants.h"
#include "formats/report_text.h"
#include "runs/current_run.h"

namespace mwq {

namespace {

constexpr std::string_view kMasterHeading =
    "Date  Day  Fajr/7  Fajr  Sunrise Zawal  Asr[1]  Asr[2]  Maghrib   Isha  Isha/7";

// Removes `count` characters at 1-based `position`.
void Cut(std::string& text, std::size_t position, std::size_t count) { text.erase(position - 1, count); }

void Shorten(std::string& rule, std::size_t count) { rule.resize(rule.size() - count); }

// A time cell, or the text standing for a time without a solution.
std::string TimeCell(const ClockTime& time, bool missing, std::string_view tail, std::string_view noTime) {
  if (missing) return std::string(noTime);
  return ClockTimeText(time.hours, time.minutes, 2) + std::string(tail);
}

std::string SlashDate(int day, int month, int year) {
  return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
}

std::string DatePart(const CurrentRun& p, const ReportDay& day) {
  std::string dayText = std::to_string(p.CurrentDate.day);
  if (dayText.size() < 2) dayText.insert(0, " ");
  const bool standIn = p.DayStandIn != conventions::TimeSource::kCalculated;
  return dayText + (p.SummerHour == 1 ? "*" : " ") + (standIn ? "+" : " ") + "  " + day.weekday + "  ";
}

}  // namespace

MonthColumns BuildMonthColumns(const Settings& s) {
  std::string heading(kMasterHeading);
  std::string rule(kMasterHeading.size(), '=');
  if (s.asrChoice != 3) Shorten(rule, 8);
  if (s.asrChoice == 1) Cut(heading, 48, 8);  // "Asr[2]  "
  if (s.asrChoice == 2) Cut(heading, 40, 8);  // "Asr[1]  "
  if (s.fajrChoice == 1 || s.fajrChoice == 2) Shorten(rule, 7);
  if (s.fajrChoice == 1) Cut(heading, 11, 7);  // " Fajr/7"
  if (s.fajrChoice == 2) Cut(heading, 19, 7);  // " Fajr  "
  if (s.ishaChoice == 1 || s.ishaChoice == 2) Shorten(rule, 8);
  if (s.ishaChoice == 1) Cut(heading, heading.size() - 7, 8);   // "  Isha/7"
  if (s.ishaChoice == 2) Cut(heading, heading.size() - 14, 8);  // "   Isha "
  return {heading, rule};
}

std::string MonthRowText(const CurrentRun& p, const ReportDay& day) {
  const Settings& s = p.Settings;
  const PrayerDay& d = p.PrayerDay;
  const ReportTimes& t = day.times;
  const bool noSun = d.noSunriseSunset == 1;
  std::string row = DatePart(p, day);
  if (s.fajrChoice == 2 || s.fajrChoice == 3) row += TimeCell(t.fajr7, noSun, "  ", "  ??   ");
  if (s.fajrChoice != 2) row += TimeCell(t.fajr, d.noFajr == 1, "  ", "  ??   ");
  row += TimeCell(t.sunrise, noSun, "   ", "  ??    ");
  row += TimeCell(t.noon, false, "   ", "");
  if (s.asrChoice != 2) row += TimeCell(t.asr1, d.noAsr1 == 1, "   ", "  ??    ");
  if (s.asrChoice != 1) row += TimeCell(t.asr2, d.noAsr2 == 1, "   ", "  ??    ");
  row += TimeCell(t.maghrib, noSun, "   ", "  ??    ");
  if (s.ishaChoice == 3) row += TimeCell(t.isha, d.noIsha == 1, "   ", "  ??    ");
  if (s.ishaChoice == 1) row += TimeCell(t.isha, d.noIsha == 1, "", "  ??    ");
  if (s.ishaChoice != 1) row += TimeCell(t.isha7, noSun, "", "  ??");
  return row;
}

std::string MonthScreenRowText(const CurrentRun& p, const ReportDay& day) {
  std::string row = MonthRowText(p, day);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

std::string MonthPlaceText(const CurrentRun& p) {
  return p.Place.name + "  " + AngleText(p.Place.latitude, 'N', 'S') + "  " +
         AngleText(p.Place.longitude, 'E', 'W');
}

std::string TimeZoneText(double refLongitude) {
  const std::string sign = refLongitude > 0 ? "+" : "";
  return "Time zone: " + sign + FixedText(refLongitude / astro::kDegreesPerHour, 2, 1) + " hrs";
}

std::string RunZoneText(const CurrentRun& run) {
  return run.ClockZone.empty() ? TimeZoneText(run.Place.refLongitude) : "Time zone: " + run.ClockZone;
}

std::string SummerStartText(const CurrentRun& p) {
  return SlashDate(p.summerStartDate, p.Settings.summerStartMonth, p.CurrentDate.year);
}

std::string SummerEndText(const CurrentRun& p) {
  return SlashDate(p.summerEndDate, p.Settings.summerEndMonth, p.CurrentDate.year);
}

}  // namespace mwq
