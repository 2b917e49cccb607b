#include "conventions/solar_events.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "conventions/erfa_sun.h"
#include "conventions/julian_day.h"
#include "conventions/sun_constants.h"

namespace mwq::conventions {
namespace {

using testing::ErfaSunAt;

// The sun's centre's altitude by ERFA's place, degrees.
double ErfaAltitude(const Place& place, double julianDay) {
  const SunPosition sun = ErfaSunAt(julianDay);
  const double phi = place.latitude * kRadiansPerDegree;
  const double delta = sun.declination * kRadiansPerDegree;
  const double hourAngle = (sun.greenwichHourAngle + place.longitude) * kRadiansPerDegree;
  return std::asin(std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle)) /
         kRadiansPerDegree;
}

// The instant (hours after 0 h UT) the ERFA sun crosses an altitude
// between two instants that bracket it: bisection to a tenth of a second.
double ErfaCrossing(const Place& place, double jd0, double altitude, double from, double to) {
  auto above = [&](double hours) { return ErfaAltitude(place, jd0 + hours / 24.0) > altitude; };
  const bool startsAbove = above(from);
  while (to - from > 0.1 / kSecondsPerHour) {
    const double middle = (from + to) / 2.0;
    (above(middle) == startsAbove ? from : to) = middle;
  }
  return (from + to) / 2.0;
}

struct Case {
  const char* place;
  double latitude, longitude;
  int year, month, day;
};

// Places from the equator to 60 degrees, both hemispheres, at solstices and
// equinoxes, 1900 to 2300: the reference is ERFA's sun crossing the
// standard altitude of -0.833 degrees (NOAA's and the almanacs' sunrise).
const Case kCases[] = {
    {"Greenwich", 51.4769, 0.0, 1900, 3, 1},         {"Makkah", 21.4225, 39.8262, 1901, 6, 21},
    {"Jakarta", -6.2088, 106.8456, 1950, 12, 21},    {"New York", 40.7128, -74.006, 1976, 9, 23},
    {"Tokyo", 35.6762, 139.6503, 2025, 9, 6},        {"Cape Town", -33.9249, 18.4241, 2100, 3, 1},
    {"Quito", -0.1807, -78.4678, 2100, 6, 21},       {"Helsinki", 60.1699, 24.9384, 2200, 12, 21},
    {"Honolulu", 21.3069, -157.8583, 2250, 1, 15},   {"Tokyo", 35.6762, 139.6503, 2300, 4, 6},
    {"Wellington", -41.2865, 174.7762, 2300, 6, 21}, {"Reykjavik", 64.1466, -21.9426, 2300, 3, 20},
};

TEST(SolarEvents, SunriseAndSunsetAgreeWithErfaFrom1900To2300) {
  for (const Case& c : kCases) {
    const Place place{c.latitude, c.longitude, 0.0};
    const double jd0 = JulianDay(c.year, c.month, c.day);
    const SunTrack track(jd0, c.longitude);
    const double noon = track.Transit();
    const std::optional<double> rise = SunriseSunset(track, place, Side::kMorning);
    const std::optional<double> set = SunriseSunset(track, place, Side::kEvening);
    ASSERT_TRUE(rise && set) << c.place << " " << c.year;
    // Within three seconds: far inside the minute the tables are printed to.
    EXPECT_NEAR(*rise, ErfaCrossing(place, jd0, kSunriseAltitude, noon - 12.0, noon), 3.0 / 3600)
        << c.place << " " << c.year;
    EXPECT_NEAR(*set, ErfaCrossing(place, jd0, kSunriseAltitude, noon, noon + 12.0), 3.0 / 3600)
        << c.place << " " << c.year;
    // The transit: ERFA's sun on the meridian, its hour angle 0.
    const SunPosition atNoon = ErfaSunAt(jd0 + noon / 24.0);
    EXPECT_NEAR(std::remainder(atNoon.greenwichHourAngle + c.longitude, 360.0), 0.0, 1.0 / 240.0) << c.place;
  }
}

TEST(SolarEvents, TwilightAndAsrStandWhereTheirAltitudesSay) {
  for (const Case& c : kCases) {
    const Place place{c.latitude, c.longitude, 0.0};
    const double jd0 = JulianDay(c.year, c.month, c.day);
    const SunTrack track(jd0, c.longitude);
    const std::optional<double> dawn = AtAltitude(track, place, -15.0, Side::kMorning);
    if (dawn) {
      EXPECT_NEAR(ErfaAltitude(place, jd0 + *dawn / 24.0), -15.0, 0.01) << c.place;
    }
    const std::optional<double> asr = Asr(track, place, kHanafiShadowFactor);
    ASSERT_TRUE(asr) << c.place;
    // The shadow is twice the object plus the noon shadow.
    const double noonDeclination = ErfaSunAt(jd0 + track.Transit() / 24.0).declination;
    const double noonShadow = std::tan(std::abs(c.latitude - noonDeclination) * kRadiansPerDegree);
    const double altitude = ErfaAltitude(place, jd0 + *asr / 24.0);
    EXPECT_NEAR(1.0 / std::tan(altitude * kRadiansPerDegree), 2.0 + noonShadow, 0.001) << c.place;
  }
}

// The height lowers the horizon by its dip: an earlier sunrise and a later
// sunset, 0.0347 degrees times the square root of the metres.
TEST(SolarEvents, HeightWidensTheDay) {
  const double jd0 = JulianDay(2025, 3, 20);
  const SunTrack track(jd0, 0.0);
  const Place sea{0.0, 0.0, 0.0};
  const Place hill{0.0, 0.0, 900.0};
  const double dip = 0.0347 * 30.0;
  EXPECT_NEAR(*SunriseSunset(track, hill, Side::kMorning),
              *AtAltitude(track, sea, kSunriseAltitude - dip, Side::kMorning), 1e-9);
  EXPECT_LT(*SunriseSunset(track, hill, Side::kMorning),
            *SunriseSunset(track, sea, Side::kMorning) - 3.0 / 60);
  EXPECT_GT(*SunriseSunset(track, hill, Side::kEvening),
            *SunriseSunset(track, sea, Side::kEvening) + 3.0 / 60);
}

// No such event: the polar night, the midnight sun, and the summer nights
// of the north that never reach 18 degrees.
TEST(SolarEvents, NoEventWhereTheSunNeverReachesTheAltitude) {
  const Place tromso{69.6492, 18.9553, 0.0};
  const SunTrack winter(JulianDay(2024, 12, 21), tromso.longitude);
  EXPECT_FALSE(SunriseSunset(winter, tromso, Side::kMorning));
  const SunTrack summer(JulianDay(2024, 6, 21), tromso.longitude);
  EXPECT_FALSE(SunriseSunset(summer, tromso, Side::kEvening));
  const Place london{51.5074, -0.1278, 0.0};
  const SunTrack june(JulianDay(2024, 6, 21), london.longitude);
  EXPECT_FALSE(AtAltitude(june, london, -18.0, Side::kMorning));
  EXPECT_TRUE(AtAltitude(june, london, -12.0, Side::kMorning));
  const Place pole{90.0, 0.0, 0.0};
  EXPECT_FALSE(SunriseSunset(june, pole, Side::kMorning));
}

// The interpolated track against the series itself over the two days it serves.
TEST(SunTrack, FollowsTheSeriesOverTwoDays) {
  const double jd0 = JulianDay(2024, 3, 20);  // the declination changes fastest
  const SunTrack track(jd0, 139.65);
  for (double hours = -12.0; hours <= 36.0; hours += 0.5) {
    const SunPosition direct = SunAt(jd0 + hours / 24.0);
    const SunPosition tracked = track.At(hours);
    EXPECT_NEAR(tracked.declination, direct.declination, 0.5 / 3600) << hours;
    // The interpolated sines stand for the declination's within the same half arcsecond.
    const SunTrack::DeclinationSines sines = track.SinesAt(hours);
    const double arcsecond = kRadiansPerDegree / kArcsecondsPerDegree;
    EXPECT_NEAR(sines.sin, std::sin(direct.declination * kRadiansPerDegree), 0.5 * arcsecond) << hours;
    EXPECT_NEAR(sines.cos, std::cos(direct.declination * kRadiansPerDegree), 0.5 * arcsecond) << hours;
    EXPECT_NEAR(std::remainder(tracked.greenwichHourAngle - direct.greenwichHourAngle, 360.0), 0.0,
                0.5 / 3600)
        << hours;
  }
}

// The steps of an event: each error a fraction of the last. Where the
// fraction is tiny, as for the sun's events, the end is within a hundredth of
// a second of the fixed point (the extrapolated rest of the steps included);
// where it is a third, within the second that ends the steps. A step that cannot be taken, or steps that
// never settle, give none.
TEST(Converge, EndsAtTheFixedPoint) {
  struct Case {
    double fraction;
    double seconds;
  };
  const double target = 7.25;  // hours
  for (const Case c : {Case{1e-4, 0.01}, Case{1e-3, 0.01}, Case{0.02, 0.01}, Case{0.09, 0.1},
                       Case{-0.05, 0.1}, Case{0.3, 1.0}, Case{-0.3, 1.0}}) {
    const std::optional<double> end =
        Converge(12.0, [&](double h) { return std::optional<double>((1.0 - c.fraction) * (target - h)); });
    ASSERT_TRUE(end.has_value()) << c.fraction;
    EXPECT_NEAR(*end, target, c.seconds / 3600) << c.fraction;
  }
  EXPECT_FALSE(Converge(12.0, [](double) { return std::optional<double>(); }));
  EXPECT_FALSE(Converge(12.0, [&](double h) { return std::optional<double>(2.0 * (target - h)); }));
}

}  // namespace
}  // namespace mwq::conventions
