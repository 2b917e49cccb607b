#pragma once

#include <cstdint>
#include <string_view>

namespace mwq {

// 1 when the year is a Gregorian leap year, else 0.
std::int16_t IsLeapYear(std::int16_t year);

// Days in month 1..12; February has 29 only when leapYear is 1 (the stored
// flag of the last year entered, not a year).
std::int16_t DaysInMonth(std::int16_t month, std::int16_t leapYear);

// "Saturday".."Friday" for the date, by a Zeller-type congruence in 16-bit
// integer arithmetic.
std::string_view WeekdayName(std::int16_t day, std::int16_t month, std::int16_t year);

// True for "Saturday".."Friday", exactly as WeekdayName writes them.
bool IsWeekdayName(std::string_view name);

// "January".."December"; empty for a month outside 1..12.
std::string_view MonthName(std::int16_t month);

}  // namespace mwq
