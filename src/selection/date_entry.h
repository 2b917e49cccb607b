#pragma once

#include <cstdint>

#include "program/program.h"

namespace mwq {

// Asks the year (1900-2300) and the month, offering the current ones; sets
// year, leapYear and month of CurrentDate. Sets EscapeFlag on ESC.
void EnterYearAndMonth(Program& p);

// Sets the day, asked for a day run (the offered day clamped to the month) or
// taken from dayNumber in a month run, then SummerHour for a place observing
// summer time (the window must be computed for the year), and SummerSeen
// when the hour applies. ESC at the day question sets EscapeFlag and skips
// the hour.
void EnterDate(Program& p, RunKind mode, std::int16_t dayNumber);

}  // namespace mwq
