#pragma once

#include <cstdint>

#include "astro/records.h"

namespace mwq {

// Days from the epoch (March-based year 1976) to 0 h of the date; both
// truncations cut toward zero, also before the epoch.
std::int32_t DayCount(std::int16_t day, std::int16_t month, std::int16_t year);

// Julian centuries from 1 January 2000, 12 h, to the day count.
double CenturiesFromJ2000(std::int32_t dayCount);

// The sun's declination (radians) and equation of time (hours) at 0 h of the
// date. Only the sign of the latitude (north positive) is read: a southern
// place gets the declination negated.
SolarDay SolarDayFor(std::int16_t day, std::int16_t month, std::int16_t year, double latitude);

}  // namespace mwq
