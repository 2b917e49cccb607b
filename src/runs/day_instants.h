#pragma once

#include <chrono>
#include <cstdint>

#include "astro/records.h"
#include "prayer_instants/prayer_instants.h"
#include "records/settings.h"
#include "runs/day_run.h"

namespace mwq {

// The offset from UTC of the clock a day's times are computed on: the
// reference meridian's hours east plus the day's summer hour.
std::chrono::seconds ComputedClockOffset(const Place& place, std::int16_t summerHour);

// That offset on a date, by the place's summer-time rules.
std::chrono::seconds ComputedClockOffsetOn(const Place& place, const Settings& settings,
                                           std::chrono::year_month_day date);

// The date and offset the computed clock shows at an instant.
struct ComputedClock {
  std::chrono::year_month_day date;
  std::chrono::seconds offset{0};
};
ComputedClock ComputedClockAt(const Place& place, const Settings& settings, std::chrono::sys_seconds instant);

// The calendar date as the runs take it (the leap-year flag set), and back.
Date RunDateOf(std::chrono::year_month_day date);
std::chrono::year_month_day CivilDateOf(const Date& date);

}  // namespace mwq
