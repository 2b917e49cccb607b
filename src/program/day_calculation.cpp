#include "program/day_calculation.h"

#include "astro/astro_constants.h"
#include "astro/prayer_times.h"
#include "astro/solar_day.h"
#include "astro/summer_time.h"

namespace mwq {

namespace {

SummerWindow WindowOf(const Program& p) {
  return {p.Settings.summerStartMonth, p.summerStartDate, p.Settings.summerEndMonth, p.summerEndDate};
}

}  // namespace

void ComputeSummerStart(Program& p) {
  const auto& s = p.Settings;
  p.summerStartDate = SummerRuleDay(s.summerStartDay, s.summerStartWhich, s.summerStartMonth,
                                    p.CurrentDate.year, p.CurrentDate.leapYear);
}

void ComputeSummerEnd(Program& p) {
  const auto& s = p.Settings;
  p.summerEndDate = SummerRuleDay(s.summerEndDay, s.summerEndWhich, s.summerEndMonth, p.CurrentDate.year,
                                  p.CurrentDate.leapYear);
}

std::int16_t SummerHourFor(Program& p, std::int16_t day, std::int16_t month) {
  return SummerHourFor(WindowOf(p), day, month);
}

void ComputeSolarDay(Program& p) {
  const Date& d = p.CurrentDate;
  p.SolarDay = SolarDayFor(d.day, d.month, d.year, p.Place.latitude);
}

void ComputePrayerTimes(Program& p, DayOfRun run) {
  const PrayerInputs in{p.Place.latitude * astro::kRadiansPerDegree,
                        p.Place.longitude,
                        p.Place.refLongitude,
                        p.Place.height,
                        p.SummerHour,
                        p.SolarDay,
                        p.Settings.fajrAngle,
                        p.Settings.ishaAngle};
  PrayerResult r = PrayerTimesFor(in, p.PrayerDay);
  p.PrayerDay = r.day;
  if (r.day.noFajr == 1) p.FajrFailSeen = 1;
  if (run != DayOfRun::kSingleDay) return;
  for (std::string_view message : r.messages) p.screen.WriteLn(message);
}

}  // namespace mwq
