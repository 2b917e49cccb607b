#include "conventions/solar_position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "conventions/erfa_sun.h"
#include "conventions/julian_day.h"
#include "conventions/sun_constants.h"

namespace mwq::conventions {
namespace {

using testing::AngleDifference;
using testing::ErfaSunAt;

// Meeus, Astronomical Algorithms, example 25.b (the full VSOP87 theory):
// 1992 October 13, 0 h TD, apparent right ascension 13h 13m 30.749s and
// declination -7 deg 47' 01.74".
TEST(SolarPosition, MeeusWorkedExample) {
  const SunPosition sun = SunAt(2448908.5);
  EXPECT_NEAR(sun.rightAscension, (13.0 + 13.0 / 60.0 + 30.749 / 3600.0) * 15.0, 18.0 / 3600.0);
  EXPECT_NEAR(sun.declination, -(7.0 + 47.0 / 60.0 + 1.74 / 3600.0), 7.0 / 3600.0);
}

// Every 3.7 days and 5.3 hours from 1900 to 2300 against ERFA: declination
// within a few arcseconds, right ascension and hour angle within about a
// second of time, as well at both ends of the span as in the middle.
TEST(SolarPosition, AgreesWithErfaFrom1900To2300) {
  const double start = JulianDay(1900, 1, 1);
  const double end = JulianDay(2301, 1, 1);
  double worstDeclination = 0.0;
  double worstRightAscension = 0.0;
  double worstHourAngle = 0.0;
  for (double jd = start; jd < end; jd += 3.7 + 5.3 / 24.0) {
    const SunPosition ours = SunAt(jd);
    const SunPosition erfa = ErfaSunAt(jd);
    worstDeclination = std::max(worstDeclination, std::abs(ours.declination - erfa.declination));
    worstRightAscension =
        std::max(worstRightAscension, std::abs(AngleDifference(ours.rightAscension, erfa.rightAscension)));
    worstHourAngle =
        std::max(worstHourAngle, std::abs(AngleDifference(ours.greenwichHourAngle, erfa.greenwichHourAngle)));
  }
  EXPECT_LT(worstDeclination * kArcsecondsPerDegree, 7.0);
  EXPECT_LT(worstRightAscension * kArcsecondsPerDegree, 18.0);
  EXPECT_LT(worstHourAngle * kArcsecondsPerDegree, 18.0);
}

// The three suns half a day apart that a day's track is made from, against
// the series at each instant: the shared nutation and the turned arguments
// cost under a tenth of an arcsecond.
TEST(SolarPosition, SunAroundIsTheSeriesAtItsThreeInstants) {
  double worstDeclination = 0.0;
  double worstRightAscension = 0.0;
  double worstHourAngle = 0.0;
  for (double jd = JulianDay(1900, 1, 1) + 0.3; jd < JulianDay(2301, 1, 1); jd += 11.3) {
    const std::array<SunPosition, 3> around = SunAround(jd);
    for (int i = 0; i < 3; ++i) {
      const SunPosition direct = SunAt(jd + (i - 1) * 0.5);
      const SunPosition& ours = around[static_cast<std::size_t>(i)];
      worstDeclination = std::max(worstDeclination, std::abs(ours.declination - direct.declination));
      worstRightAscension = std::max(worstRightAscension,
                                     std::abs(AngleDifference(ours.rightAscension, direct.rightAscension)));
      worstHourAngle = std::max(
          worstHourAngle, std::abs(AngleDifference(ours.greenwichHourAngle, direct.greenwichHourAngle)));
    }
  }
  EXPECT_LT(worstDeclination * kArcsecondsPerDegree, 0.1);
  EXPECT_LT(worstRightAscension * kArcsecondsPerDegree, 0.1);
  EXPECT_LT(worstHourAngle * kArcsecondsPerDegree, 0.1);
}

}  // namespace
}  // namespace mwq::conventions
