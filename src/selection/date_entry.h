#pragma once

#include <cstdint>

namespace mwq {

struct Program;

// Asks the year (1900-2300) and the month, offering the current ones; sets
// year, leapYear and month of CurrentDate. Sets EscapeFlag on ESC.
void EnterYearAndMonth(Program& p);

// Sets the day, asked in mode 'd' (the offered day clamped to the month) or
// taken from dayNumber in mode 'm', then SummerHour for a place observing
// summer time (the window must be computed for the year), and SummerSeen
// when the hour applies. ESC in mode 'd' sets EscapeFlag and skips the hour.
void EnterDate(Program& p, char mode, std::int16_t dayNumber);

}  // namespace mwq
