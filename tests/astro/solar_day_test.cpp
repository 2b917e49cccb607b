#include "astro/solar_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/calendar.h"

namespace mwq {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

struct CountCase {
  std::int16_t day, month, year;
  std::int32_t expected;
};

// Worked by hand from the March-based count (1 January 2000 is 8707 days on).
const CountCase kCountCases[] =
    {
        {1, 1, 2000, 8707},  {28, 2, 2000, 8765}, {29, 2, 2000, 8766}, {1, 3, 2000, 8767},
        {28, 2, 2001, 9131}, {1, 3, 2001, 9132},  {1, 1, 1994, 6516},  {1, 3, 1976, 1},
        {31, 12, 1975, -59},  // the year term cut toward zero: -365, not -366
};

TEST(SolarDayTest, DayCounts) {
  for (const CountCase& c : kCountCases) {
    EXPECT_EQ(DayCount(c.day, c.month, c.year), c.expected) << c.day << "/" << c.month << "/" << c.year;
  }
}

// From 1 March 1976 to the end of February 2100 consecutive dates have
// consecutive counts, leap days and all. (Outside that span the 365.25-day
// year term and its truncation toward zero skip or repeat a count at some
// year ends.)
TEST(SolarDayTest, DayCountsRunWithoutGaps) {
  std::int32_t previous = 0;  // 1 March 1976 is day 1
  for (std::int16_t y = 1976; y <= 2100; ++y) {
    for (std::int16_t m = y == 1976 ? 3 : 1; m <= (y == 2100 ? 2 : 12); ++m) {
      for (std::int16_t d = 1; d <= DaysInMonth(m, IsLeapYear(y)); ++d) {
        const std::int32_t n = DayCount(d, m, y);
        ASSERT_EQ(n, previous + 1) << d << "/" << m << "/" << y;
        previous = n;
      }
    }
  }
}

TEST(SolarDayTest, CenturiesFromJ2000) {
  EXPECT_NEAR(static_cast<double>(CenturiesFromJ2000(6516)), -0.06, 1e-15);
  EXPECT_NEAR(static_cast<double>(CenturiesFromJ2000(8707)), -0.5 / 36525.0, 1e-18);
}

// The worked example of the method: 1 January 1994, declination -23.038 degrees
// (-0.40209 rad), equation of time -0.05485 h (-3.29 min).
TEST(SolarDayTest, WorkedExample) {
  const SolarDay s = SolarDayFor(1, 1, 1994, 51.5);
  EXPECT_NEAR(s.declination * kDegrees, -23.038, 0.0005);
  EXPECT_NEAR(s.declination, -0.40209, 0.000005);
  EXPECT_NEAR(s.equationOfTime, -0.05485, 0.000005);
}

// Reference values from Meeus's higher-precision solar coordinates (Astronomical
// Algorithms, ch. 25, 0 h UT), at the solstices and near the equation of time's
// extremes; the short series agrees to a hundredth of a degree and a few seconds.
TEST(SolarDayTest, AgreesWithTheAlmanac) {
  struct Case {
    std::int16_t day, month, year;
    double declinationDegrees, equationMinutes;
  };
  const Case kCases[] = {
      {21, 6, 2001, 23.438, -1.633},   {22, 12, 2001, -23.439, 1.637}, {3, 11, 2001, -15.013, 16.458},
      {11, 2, 2001, -14.070, -14.210}, {1, 1, 1994, -23.036, -3.330},
  };
  for (const Case& c : kCases) {
    const SolarDay s = SolarDayFor(c.day, c.month, c.year, 1.0);
    EXPECT_NEAR(s.declination * kDegrees, c.declinationDegrees, 0.02) << c.day << "/" << c.month;
    EXPECT_NEAR(s.equationOfTime * 60.0, c.equationMinutes, 0.1) << c.day << "/" << c.month;
  }
}

TEST(SolarDayTest, SouthernPlaceFlipsTheDeclinationOnly) {
  for (double southern : {-33.9, -0.001, -1.2}) {  // degrees or radians: only the sign counts
    const SolarDay north = SolarDayFor(15, 5, 2010, 40.0);
    const SolarDay south = SolarDayFor(15, 5, 2010, southern);
    EXPECT_EQ(south.declination, -north.declination);
    EXPECT_EQ(south.equationOfTime, north.equationOfTime);
  }
  // The equator counts as north.
  EXPECT_GT(SolarDayFor(15, 5, 2010, 0.0).declination, 0.0);
}

// Every date the year prompt allows: finite, the declination within the
// obliquity, the equation of time within its yearly swing (-14.4..+16.7 min).
TEST(SolarDayTest, WholeRangeStaysInBounds) {
  for (std::int16_t y = 1900; y <= 2300; ++y) {
    for (std::int16_t m = 1; m <= 12; ++m) {
      for (std::int16_t d = 1; d <= DaysInMonth(m, IsLeapYear(y)); ++d) {
        const SolarDay s = SolarDayFor(d, m, y, 1.0);
        ASSERT_TRUE(std::isfinite(s.declination) && std::isfinite(s.equationOfTime))
            << d << "/" << m << "/" << y;
        ASSERT_LE(std::fabs(s.declination * kDegrees), 23.46) << d << "/" << m << "/" << y;
        ASSERT_GE(s.equationOfTime, -0.245) << d << "/" << m << "/" << y;
        ASSERT_LE(s.equationOfTime, 0.285) << d << "/" << m << "/" << y;
      }
    }
  }
}

}  // namespace
}  // namespace mwq
