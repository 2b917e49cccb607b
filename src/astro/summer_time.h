#pragma once

#include <cstdint>
#include <string_view>

namespace mwq {

// The summer-time window of one year: the extra hour starts on startDate of
// startMonth and ends (no extra hour) on endDate of endMonth. A date of 0
// means the rule matched no day.
struct SummerWindow {
  std::int16_t startMonth = 3;
  std::int16_t startDate = 0;
  std::int16_t endMonth = 10;
  std::int16_t endDate = 0;
};

// The day of the month picked by a rule: dayName "Day" takes `which` as the
// day itself; a weekday name takes its `which`-th match (1..4) or, for 0, the
// last one of the month; anything else gives 0. The month length comes from
// the stored leapYear flag.
std::int16_t SummerRuleDay(std::string_view dayName, std::int16_t which, std::int16_t month,
                           std::int16_t year, std::int16_t leapYear);

// True when SummerRuleDay reads the rule as it is meant: "Day" with a day of
// the month (up to 29 in February), or a weekday name with 0 (the last) or
// 1..4. A month outside 1..12 fits no rule.
bool SummerRuleFits(std::string_view dayName, std::int16_t which, std::int16_t month);

// "Day" or a weekday name: the day names a rule may hold.
bool IsSummerRuleDayName(std::string_view dayName);

// 1 when the day of month lies inside the window, else 0. A window whose start
// month comes after its end month spans the new year.
std::int16_t SummerHourFor(const SummerWindow& window, std::int16_t day, std::int16_t month);

}  // namespace mwq
