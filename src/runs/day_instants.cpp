#include "runs/day_instants.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/clock_time.h"

namespace mwq {

namespace {

using namespace std::chrono;

constexpr double kSecondsPerDegree = 240.0;  // 15 degrees an hour

}  // namespace

seconds ComputedClockOffset(const Place& place, std::int16_t summerHour) {
  return seconds{std::llround(place.refLongitude * kSecondsPerDegree)} + hours{summerHour};
}

seconds ComputedClockOffsetOn(const Place& place, const Settings& settings, year_month_day date) {
  const Date d = RunDateOf(date);
  const std::optional<SummerWindow> window = PlaceSummerWindow(place, settings, d);
  return ComputedClockOffset(place, window ? SummerHourFor(*window, d.day, d.month) : 0);
}

ComputedClock ComputedClockAt(const Place& place, const Settings& settings, sys_seconds instant) {
  // The standard clock's date first; the summer hour may carry past its midnight.
  const year_month_day standard{floor<days>(instant + ComputedClockOffset(place, 0))};
  ComputedClock clock{standard, ComputedClockOffsetOn(place, settings, standard)};
  const year_month_day shown{floor<days>(instant + clock.offset)};
  if (shown != standard) clock = {shown, ComputedClockOffsetOn(place, settings, shown)};
  return clock;
}

Date RunDateOf(year_month_day date) {
  Date d;
  d.year = static_cast<std::int16_t>(static_cast<int>(date.year()));
  d.month = static_cast<std::int16_t>(static_cast<unsigned>(date.month()));
  d.day = static_cast<std::int16_t>(static_cast<unsigned>(date.day()));
  d.leapYear = IsLeapYear(d.year);
  return d;
}

year_month_day CivilDateOf(const Date& date) {
  return year{date.year} / month{static_cast<unsigned>(date.month)} / day{static_cast<unsigned>(date.day)};
}

}  // namespace mwq
