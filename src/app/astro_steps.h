#pragma once

#include <cstdint>

#include "app/program.h"

namespace mwq {

// Summer-time window of p.CurrentDate.year from the settings' rules (start, then end).
void ComputeSummerStart(Program& p);
void ComputeSummerEnd(Program& p);

// 1 when day/month of the current year is inside the computed window, else 0.
std::int16_t SummerHourFor(Program& p, std::int16_t day, std::int16_t month);

// p.SolarDay for p.CurrentDate and the sign of p.Place.latitude.
void ComputeSolarDay(Program& p);

// p.PrayerDay from p.SolarDay and p.Place. callIndex 0 is a single day (the
// messages for missing times go to the screen), 1 the first day of a series,
// 2 or more a later day. Indices 0 and 1 convert p.Place.latitude from degrees
// to radians in place; later ones take it as radians already.
void ComputePrayerTimes(Program& p, std::int16_t callIndex);

}  // namespace mwq
