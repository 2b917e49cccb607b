#include "astro/summer_time.h"

#include "astro/calendar.h"

namespace mwq {

namespace {

constexpr std::string_view kFixedDayRule = "Day";
constexpr std::int16_t kLastMatchRule = 0;
constexpr std::int16_t kMaxNthMatch = 4;
constexpr std::int16_t kDaysPerWeek = 7;

// The day of the nth match among days 1..7n (7n - 6 .. 7n holds exactly one).
std::int16_t NthWeekday(std::string_view name, std::int16_t nth, std::int16_t month, std::int16_t year) {
  std::int16_t matches = 0;
  for (std::int16_t d = 1; d <= nth * kDaysPerWeek; ++d) {
    if (WeekdayName(d, month, year) == name && ++matches == nth) return d;
  }
  return 0;
}

std::int16_t LastWeekday(std::string_view name, std::int16_t month, std::int16_t year,
                         std::int16_t leapYear) {
  const std::int16_t last = DaysInMonth(month, leapYear);
  for (std::int16_t d = last - kDaysPerWeek + 1; d <= last; ++d) {
    if (WeekdayName(d, month, year) == name) return d;
  }
  return 0;
}

}  // namespace

std::int16_t SummerRuleDay(std::string_view dayName, std::int16_t which, std::int16_t month,
                           std::int16_t year, std::int16_t leapYear) {
  if (dayName == kFixedDayRule) return which;
  if (which == kLastMatchRule) return LastWeekday(dayName, month, year, leapYear);
  if (which >= 1 && which <= kMaxNthMatch) return NthWeekday(dayName, which, month, year);
  return 0;
}

bool IsSummerRuleDayName(std::string_view dayName) {
  return dayName == kFixedDayRule || IsWeekdayName(dayName);
}

bool SummerRuleFits(std::string_view dayName, std::int16_t which, std::int16_t month) {
  constexpr std::int16_t kLongestFebruary = 1;  // the leap-year flag: a 29 February may be meant
  if (month < 1 || month > 12 || !IsSummerRuleDayName(dayName)) return false;
  if (dayName == kFixedDayRule) return which >= 1 && which <= DaysInMonth(month, kLongestFebruary);
  return which >= kLastMatchRule && which <= kMaxNthMatch;
}

std::int16_t SummerHourFor(const SummerWindow& window, std::int16_t day, std::int16_t month) {
  const std::int16_t s = window.startMonth;
  const std::int16_t e = window.endMonth;
  std::int16_t r = 0;
  if (s <= e) {
    if (s < month && month < e) r = 1;
  } else if ((s < month && month < 13) || (0 < month && month < e)) {
    r = 1;
  }
  if (month == s) r = day >= window.startDate ? 1 : 0;
  if (month == e) r = day < window.endDate ? 1 : 0;
  return r;
}

}  // namespace mwq
