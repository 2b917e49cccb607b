#include "astro/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace mwq {
namespace {

TEST(CalendarTest, LeapYears) {
  struct Case {
    std::int16_t year, leap;
  };
  // The Gregorian rule: 1900 and 2100 are century years, 2000 a fourth century.
  for (const Case c : {Case{1900, 0}, Case{2000, 1}, Case{2100, 0}, Case{2004, 1}, Case{2001, 0},
                       Case{2300, 0}, Case{1996, 1}}) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
  }
}

TEST(CalendarTest, MonthLengthsReadTheStoredFlag) {
  const std::int16_t kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (std::int16_t m = 1; m <= 12; ++m) {
    EXPECT_EQ(DaysInMonth(m, 0), kLengths[m - 1]) << m;
    EXPECT_EQ(DaysInMonth(m, 1), m == 2 ? 29 : kLengths[m - 1]) << m;
  }
}

// Every date of the years the program accepts against the standard library's
// calendar, which counts days by another method.
TEST(CalendarTest, WeekdayNamesMatchTheCivilCalendar) {
  using namespace std::chrono;
  const char* kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (sys_days d = sys_days{1900y / January / 1}; d <= sys_days{2300y / December / 31}; d += days{1}) {
    const year_month_day ymd{d};
    const auto dd = static_cast<std::int16_t>(static_cast<unsigned>(ymd.day()));
    const auto mm = static_cast<std::int16_t>(static_cast<unsigned>(ymd.month()));
    const auto yy = static_cast<std::int16_t>(static_cast<int>(ymd.year()));
    ASSERT_EQ(WeekdayName(dd, mm, yy), kNames[weekday{d}.c_encoding()]) << dd << "/" << mm << "/" << yy;
  }
}

TEST(CalendarTest, WeekdayOfKnownDates) {
  EXPECT_EQ(WeekdayName(1, 7, 2001), "Sunday");
  EXPECT_EQ(WeekdayName(1, 1, 2000), "Saturday");
  EXPECT_EQ(WeekdayName(29, 2, 2000), "Tuesday");
}

TEST(CalendarTest, MonthNames) {
  EXPECT_EQ(MonthName(1), "January");
  EXPECT_EQ(MonthName(2), "February");
  EXPECT_EQ(MonthName(9), "September");
  EXPECT_EQ(MonthName(12), "December");
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
}

}  // namespace
}  // namespace mwq
