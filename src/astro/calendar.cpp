#include "astro/calendar.h"

#include <algorithm>
#include <array>

namespace mwq {

namespace {

constexpr std::array<std::string_view, 7> kWeekdayNames = {"Saturday",  "Sunday",   "Monday", "Tuesday",
                                                           "Wednesday", "Thursday", "Friday"};

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};

constexpr std::int16_t kDaysPerWeek = 7;

// Integer arithmetic of the congruence wraps at 16 bits, as it always did.
constexpr std::int16_t Wrap16(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

std::int16_t IsLeapYear(std::int16_t year) {
  return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0;
}

std::int16_t DaysInMonth(std::int16_t month, std::int16_t leapYear) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return leapYear == 1 ? 29 : 28;
    default:
      return 31;
  }
}

std::string_view WeekdayName(std::int16_t day, std::int16_t month, std::int16_t year) {
  if (month < 3) {
    month = Wrap16(month + 12);
    year = Wrap16(year - 1);
  }
  std::int16_t sum = Wrap16(2 * month + day + 2);
  sum = Wrap16(sum + Wrap16(3 * month + 3) / 5);
  sum = Wrap16(sum + year + year / 4 - year / 100 + year / 400);
  int w = sum % kDaysPerWeek;
  // A negative remainder (dates far outside 1900..2300) must not index out of the table.
  if (w < 0) w += kDaysPerWeek;
  return kWeekdayNames[static_cast<std::size_t>(w)];
}

bool IsWeekdayName(std::string_view name) {
  return std::find(kWeekdayNames.begin(), kWeekdayNames.end(), name) != kWeekdayNames.end();
}

std::string_view MonthName(std::int16_t month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[static_cast<std::size_t>(month - 1)];
}

}  // namespace mwq
