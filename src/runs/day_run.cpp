#include "runs/day_run.h"

#include <cmath>

#include "astro/astro_constants.h"
#include "astro/calendar.h"
#include "astro/prayer_times.h"
#include "astro/solar_day.h"

namespace mwq {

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

}  // namespace mwq
