#include "runs/day_run.h"

#include <cmath>

#include "astro/astro_constants.h"
#include "astro/calendar.h"
#include "astro/prayer_times.h"
#include "astro/solar_day.h"

namespace mwq {

namespace {

constexpr std::int16_t kMonthsPerYear = 12;

Date DateOf(std::int16_t year, std::int16_t month, std::int16_t day) {
  return Date{day, month, year, IsLeapYear(year)};
}

// Days first..last of a month of the year onto the run.
void AddMonth(MonthRun& run, const Place& place, const Settings& settings, std::int16_t year,
              std::int16_t month, PrayerDay& previous) {
  const std::int16_t days = DaysInMonth(month, IsLeapYear(year));
  for (std::int16_t d = 1; d <= days; ++d) {
    DayRun day = RunDay(place, settings, run.window, DateOf(year, month, d), previous);
    previous = day.times;
    run.summerSeen = run.summerSeen || day.summerHour == 1;
    run.fajrFailSeen = run.fajrFailSeen || day.times.noFajr == 1;
    run.days.push_back(std::move(day));
  }
}

}  // namespace

double ReckonedLongitude(const Place& place) {
  constexpr double kTurn = 360.0;
  const double apart = place.longitude - place.refLongitude;
  // An atlas town keeps its longitude to the bit: it lies within half a turn
  // of its meridian. A damaged value that is no number stays as it is.
  if (!(std::fabs(apart) > kTurn / 2) || !std::isfinite(apart)) return place.longitude;
  return place.refLongitude + std::remainder(apart, kTurn);
}

SummerWindow SummerWindowFor(const Settings& s, const Date& date) {
  return SummerWindow{
      s.summerStartMonth,
      SummerRuleDay(s.summerStartDay, s.summerStartWhich, s.summerStartMonth, date.year, date.leapYear),
      s.summerEndMonth,
      SummerRuleDay(s.summerEndDay, s.summerEndWhich, s.summerEndMonth, date.year, date.leapYear)};
}

std::optional<SummerWindow> PlaceSummerWindow(const Place& place, const Settings& settings,
                                              const Date& date) {
  if (place.summerTime != 1) return std::nullopt;
  return SummerWindowFor(settings, date);
}

DayRun RunDay(const Place& place, const Settings& settings, const std::optional<SummerWindow>& window,
              const Date& date, const PrayerDay& previous) {
  DayRun run;
  run.date = date;
  if (window) run.summerHour = SummerHourFor(*window, date.day, date.month);
  run.sun = SolarDayFor(date.day, date.month, date.year, place.latitude);
  const PrayerInputs in{place.latitude * astro::kRadiansPerDegree,
                        ReckonedLongitude(place),
                        place.refLongitude,
                        place.height,
                        run.summerHour,
                        run.sun,
                        settings.fajrAngle,
                        settings.ishaAngle};
  PrayerResult r = PrayerTimesFor(in, previous);
  run.times = r.day;
  run.messages = std::move(r.messages);
  return run;
}

MonthRun RunMonth(const Place& place, const Settings& settings, std::int16_t year, std::int16_t month,
                  const PrayerDay& previous) {
  MonthRun run;
  run.window = PlaceSummerWindow(place, settings, DateOf(year, 1, 1));
  PrayerDay chained = previous;
  AddMonth(run, place, settings, year, month, chained);
  return run;
}

MonthRun RunYear(const Place& place, const Settings& settings, std::int16_t year, const PrayerDay& previous) {
  MonthRun run;
  run.window = PlaceSummerWindow(place, settings, DateOf(year, 1, 1));
  PrayerDay chained = previous;
  for (std::int16_t month = 1; month <= kMonthsPerYear; ++month)
    AddMonth(run, place, settings, year, month, chained);
  return run;
}

}  // namespace mwq
