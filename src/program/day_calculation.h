#pragma once

#include <cstdint>

#include "program/program.h"

namespace mwq {

// The calculation steps of a run: each reads the program's place, date and
// settings and fills the value the next step reads.

// Summer-time window of p.CurrentDate.year from the settings' rules (start, then end).
void ComputeSummerStart(Program& p);
void ComputeSummerEnd(Program& p);

// 1 when day/month of the current year is inside the computed window, else 0.
std::int16_t SummerHourFor(Program& p, std::int16_t day, std::int16_t month);

// p.SolarDay for p.CurrentDate and the hemisphere of p.Place.
void ComputeSolarDay(Program& p);

// Whether a computed day stands alone or is one day of a month or a graph:
// only a day on its own tells the user, on the screen, which times have no
// solution.
enum class DayOfRun { kSingleDay, kSeriesDay };

// p.PrayerDay from p.SolarDay, p.Place and the settings; sets FajrFailSeen
// when Fajr has no solution. The place stays in degrees.
void ComputePrayerTimes(Program& p, DayOfRun run);

}  // namespace mwq
