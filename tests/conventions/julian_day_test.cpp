/*
 * Checks the day count against an independent calendar and a worked example, then the count from
 * the solstice that starts each hemisphere's winter.
 */
#include "conventions/julian_day.h"

#include <erfa.h>
#include <gtest/gtest.h>

namespace mwq::conventions {
namespace {

// Every day from 1899 to 2301 against ERFA's Gregorian calendar: 1900, 2100,
// 2200 and 2300 are common years, 2000 a leap year.
TEST(JulianDay, AgreesWithErfaEveryDay) {
  // Common-year lengths; the leap day is added in the loop.
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int year = 1899; year <= 2301; ++year) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    for (int month = 1; month <= 12; ++month) {
      const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
      for (int day = 1; day <= days; ++day) {
        double mjd0 = 0.0;
        double mjd = 0.0;
        ASSERT_EQ(eraCal2jd(year, month, day, &mjd0, &mjd), 0);
        // Exact equality is sound, as a double holds these half-day values without rounding.
        ASSERT_EQ(JulianDay(year, month, day), mjd0 + mjd) << year << "-" << month << "-" << day;
      }
    }
  }
}

// Meeus, Astronomical Algorithms, ch. 7: 1957 October 4.81 is JD 2436116.31.
TEST(JulianDay, MeeusWorkedExample) { EXPECT_NEAR(JulianDay(1957, 10, 4) + 0.81, 2436116.31, 1e-9); }

// The count starts at 0 on 21 December, or 21 June in the south. The day before is 365 in these
// cases because each span includes 29 February 2016. For 1 January 2017, ten days reach 31
// December and one more makes 11.
TEST(JulianDay, DaysSinceWinterSolstice) {
  struct Case {
    int year, month, day;
    bool southern;
    int expected;
  } const kCases[] = {
      {2016, 12, 21, false, 0}, {2017, 1, 1, false, 11},  {2016, 12, 20, false, 365},  // 2016 a leap year
      {2016, 6, 21, true, 0},   {2016, 6, 20, true, 365}, {2017, 1, 1, true, 194},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(DaysSinceWinterSolstice(c.year, c.month, c.day, c.southern), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace mwq::conventions
