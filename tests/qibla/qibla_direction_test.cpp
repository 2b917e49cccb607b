#include "qibla/qibla_direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace mwq {
namespace {

constexpr double kMakkahLatitudeDegrees = 21.0 + 25.0 / 60.0 + 16.0 / 3600.0;   // 21 deg 25 min 16 s N
constexpr double kMakkahLongitudeDegrees = 39.0 + 49.0 / 60.0 + 29.1 / 3600.0;  // 39 deg 49 min 29.1 s E
// 0.0003 radian in degrees, the proximity tolerance.
constexpr double kToleranceDegrees = 0.0003 * 180.0 / std::numbers::pi;

struct PlaceCase {
  const char* name;
  double latitude, longitude;  // degrees, north and east positive
  double direction;            // degrees
  std::int32_t nauticalMiles, km, statuteMiles;
};

// The worked figures of the method, and Makkah's antipode, the farthest place
// (10800 nautical miles is half the circumference: 180 x 60).
const PlaceCase kPlaces[] = {
    {"51 32 N, 0 E", 51.0 + 32.0 / 60.0, 0.0, 119.1556, 2583, 4784, 2973},
    {"6 10 S, 106 49 E", -(6.0 + 10.0 / 60.0), 106.0 + 49.0 / 60.0, 295.1443, 4271, 7910, 4915},
};

TEST(QiblaDirectionTest, WorkedFigures) {
  for (const PlaceCase& c : kPlaces) {
    const QiblaOutcome o = QiblaFor(c.latitude, c.longitude, QiblaResult{});
    EXPECT_NEAR(static_cast<double>(o.result.direction), c.direction, 0.00005) << c.name;
    EXPECT_FALSE(o.result.unavailable) << c.name;
    EXPECT_FALSE(o.zeroDenominator) << c.name;
    EXPECT_EQ(o.result.distanceNauticalMiles, c.nauticalMiles) << c.name;
    EXPECT_EQ(o.result.distanceKm, c.km) << c.name;
    EXPECT_EQ(o.result.distanceStatuteMiles, c.statuteMiles) << c.name;
  }
}

// Half the circumference; c lands a hair beyond -1 here without the clamp.
TEST(QiblaDirectionTest, AntipodeIsTheFarthestPlace) {
  const QiblaOutcome o = QiblaFor(-kMakkahLatitudeDegrees, kMakkahLongitudeDegrees - 180.0, QiblaResult{});
  EXPECT_EQ(o.result.distanceNauticalMiles, 10800);
  EXPECT_EQ(o.result.distanceKm, 20002);
  EXPECT_EQ(o.result.distanceStatuteMiles, 12428);
  EXPECT_FALSE(o.result.unavailable);
}

// Within the tolerance in both coordinates the place is Makkah: no bearing, no
// message, a distance of at most 2 nautical miles. Just outside it in either
// coordinate the bearing is back.
TEST(QiblaDirectionTest, AtMakkahNoBearingIsShown) {
  struct Case {
    double dLatitude, dLongitude;  // degrees from Makkah
    bool unavailable;
  };
  const double in = 0.98 * kToleranceDegrees;
  const double out = 1.02 * kToleranceDegrees;
  const Case kCases[] = {
      {0.0, 0.0, true},  {in, in, true},     {-in, -in, true},  {in, -in, true},
      {out, 0.0, false}, {0.0, -out, false}, {out, out, false},
  };
  for (const Case& c : kCases) {
    QiblaResult previous;
    previous.direction = 42.0L;
    const QiblaOutcome o =
        QiblaFor(kMakkahLatitudeDegrees + c.dLatitude, kMakkahLongitudeDegrees + c.dLongitude, previous);
    EXPECT_EQ(o.result.unavailable, c.unavailable) << c.dLatitude << " " << c.dLongitude;
    EXPECT_FALSE(o.zeroDenominator) << c.dLatitude << " " << c.dLongitude;
    EXPECT_GE(o.result.direction, 0.0L);
    EXPECT_LE(o.result.direction, 360.0L);
    if (c.unavailable) {
      EXPECT_LE(o.result.distanceNauticalMiles, 2);
    }
  }
  EXPECT_EQ(QiblaFor(kMakkahLatitudeDegrees, kMakkahLongitudeDegrees, QiblaResult{}).result.distanceKm, 0);
}

// Near Makkah's meridian the Qibla points straight along it.
TEST(QiblaDirectionTest, AlongMakkahsMeridian) {
  const double north = QiblaFor(50.0, kMakkahLongitudeDegrees, QiblaResult{}).result.direction;
  const double south = QiblaFor(-10.0, kMakkahLongitudeDegrees + 0.001, QiblaResult{}).result.direction;
  const double southWest = QiblaFor(-10.0, kMakkahLongitudeDegrees - 0.001, QiblaResult{}).result.direction;
  EXPECT_NEAR(north, 180.0, 1e-9);
  EXPECT_NEAR(south, 360.0, 0.01);  // Makkah a hair to the west: just short of 360
  EXPECT_NEAR(southWest, 0.0, 0.01);
  EXPECT_LT(south, 360.0);
  EXPECT_GT(southWest, 0.0);
}

// Every quadrant: the bearing lies in 0..360 and agrees with the library's
// atan2 of the same great-circle terms; the distance with the haversine form.
TEST(QiblaDirectionTest, BearingsOverTheGlobe) {
  constexpr double kRad = std::numbers::pi / 180.0;
  const double phiK = kMakkahLatitudeDegrees * kRad;
  for (double lat = -89.0; lat <= 89.0; lat += 7.25) {
    for (double lon = -180.0; lon <= 180.0; lon += 11.5) {
      const QiblaOutcome o = QiblaFor(lat, lon, QiblaResult{});
      const double d = (kMakkahLongitudeDegrees - lon) * kRad;
      const double phi = lat * kRad;
      double expected = std::atan2(std::sin(d), std::cos(phi) * std::tan(phiK) - std::sin(phi) * std::cos(d));
      expected = std::fmod(expected / kRad + 360.0, 360.0);
      const double got = static_cast<double>(o.result.direction);
      ASSERT_GE(got, 0.0) << lat << " " << lon;
      ASSERT_LE(got, 360.0) << lat << " " << lon;
      // Bearings either side of north may differ by a whole turn.
      EXPECT_NEAR(std::remainder(got - expected, 360.0), 0.0, 1e-7) << lat << " " << lon;

      const double h = std::pow(std::sin((phiK - phi) / 2), 2) +
                       std::cos(phi) * std::cos(phiK) * std::pow(std::sin(d / 2), 2);
      const double miles = 2.0 * std::asin(std::sqrt(h)) / kRad * 60.0;
      EXPECT_NEAR(o.result.distanceNauticalMiles, miles, 0.5 + 1e-6) << lat << " " << lon;
    }
  }
}

// On the line where Makkah lies due east or west the denominator can come out
// exactly 0. This place was found by searching that line for an exact zero
// with 80-bit long doubles: no bearing, the previous one kept, the caller told
// to write the message, the distance still worked out. The next doubles on
// either side have a bearing, within a hair of 270.
TEST(QiblaDirectionTest, ZeroDenominatorKeepsThePreviousBearing) {
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "the place is exact for 80-bit reals";
  constexpr double kLatitude = -21.712078476715341;
  constexpr double kLongitude = -150.02690000000001;
  QiblaResult previous;
  previous.direction = 123.25L;
  previous.distanceKm = 77;
  const QiblaOutcome o = QiblaFor(kLatitude, kLongitude, previous);
  EXPECT_TRUE(o.zeroDenominator);
  EXPECT_TRUE(o.result.unavailable);
  EXPECT_EQ(o.result.direction, 123.25L);
  EXPECT_EQ(o.result.distanceNauticalMiles, 10250);
  EXPECT_EQ(o.result.distanceKm, 18983);
  EXPECT_EQ(o.result.distanceStatuteMiles, 11796);

  for (double beside : {std::nextafter(kLatitude, -90.0), std::nextafter(kLatitude, 90.0)}) {
    const QiblaOutcome b = QiblaFor(beside, kLongitude, previous);
    EXPECT_FALSE(b.zeroDenominator);
    EXPECT_FALSE(b.result.unavailable);
    EXPECT_NEAR(static_cast<double>(b.result.direction), 270.0, 1e-9);
  }
  EXPECT_EQ(kQiblaUnavailableMessage, "Sorry, unable to compute Qibla direction");
}

// A pole is not a zero denominator: the bearing there is taken along the given
// meridian, so on Makkah's own meridian the north pole looks due south.
TEST(QiblaDirectionTest, PolesHaveABearing) {
  const QiblaOutcome north = QiblaFor(90.0, kMakkahLongitudeDegrees, QiblaResult{});
  EXPECT_FALSE(north.zeroDenominator);
  EXPECT_NEAR(static_cast<double>(north.result.direction), 180.0, 1e-9);
  const QiblaOutcome south = QiblaFor(-90.0, 0.0, QiblaResult{});
  EXPECT_FALSE(south.zeroDenominator);
  EXPECT_NEAR(static_cast<double>(south.result.direction), kMakkahLongitudeDegrees, 1e-9);
  // 90 + 21.42 degrees of arc from the south pole, 68.58 from the north.
  EXPECT_EQ(north.result.distanceNauticalMiles, 4115);
  EXPECT_EQ(south.result.distanceNauticalMiles, 6685);
}

// No place at all: no bearing, distances 0, nothing undefined.
TEST(QiblaDirectionTest, NonFiniteCoordinates) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double kCases[][2] = {{kNaN, 0.0}, {0.0, kNaN}, {kInf, 10.0}, {-kInf, 10.0}, {10.0, kInf}};
  for (const auto& c : kCases) {
    QiblaResult previous{77.0L, false, 5, 9, 6};
    const QiblaOutcome o = QiblaFor(c[0], c[1], previous);
    EXPECT_TRUE(o.result.unavailable) << c[0] << " " << c[1];
    EXPECT_FALSE(o.zeroDenominator);
    EXPECT_EQ(o.result.direction, 77.0L);
    EXPECT_EQ(o.result.distanceNauticalMiles, 0);
    EXPECT_EQ(o.result.distanceKm, 0);
    EXPECT_EQ(o.result.distanceStatuteMiles, 0);
  }
}

// A month counts as 30 days and the year as 365.
TEST(QiblaDirectionTest, DecimalYear) {
  struct Case {
    std::int16_t day, month, year;
    double expected;
  };
  const Case kCases[] = {
      {15, 3, 2000, 2000.0 + 75.0 / 365.0},    // 2000.2055
      {31, 12, 2000, 2000.0 + 361.0 / 365.0},  // short of the next year
      {1, 1, 2025, 2025.0 + 1.0 / 365.0},        {31, 1, 1994, 1994.0 + 31.0 / 365.0},
      {1, 1200, 2000, 2000.0 - 29565.0 / 365.0},  // 1199 x 30 + 1 wraps in 16 bits
  };
  for (const Case& c : kCases) {
    EXPECT_DOUBLE_EQ(DecimalYear(c.day, c.month, c.year), c.expected) << c.day << "/" << c.month;
  }
  EXPECT_NEAR(DecimalYear(15, 3, 2000), 2000.2055, 0.00005);
  EXPECT_LT(DecimalYear(31, 12, 2000), 2001.0);
}

}  // namespace
}  // namespace mwq

namespace mwq {
namespace {

// The poles and Makkah's antipode, within the tolerance used at Makkah
// itself in each coordinate, longitudes taken round the date line.
TEST(QiblaDirectionTest, WhereEveryDirectionLeadsToMakkah) {
  const double antipodeLat = -kMakkahLatitudeDegrees, antipodeLon = kMakkahLongitudeDegrees - 180.0;
  const double in = 0.98 * kToleranceDegrees, out = 1.05 * kToleranceDegrees;
  struct Case {
    double latitude, longitude;
    EveryDirection expected;
  };
  const Case cases[] = {
      {90.0, 0.0, EveryDirection::kNorthPole},
      {90.0 - in, 123.0, EveryDirection::kNorthPole},
      {90.0 - out, 123.0, EveryDirection::kNo},
      {-90.0, -45.0, EveryDirection::kSouthPole},
      {-90.0 + out, -45.0, EveryDirection::kNo},
      {antipodeLat, antipodeLon, EveryDirection::kAntipode},
      {antipodeLat, antipodeLon + 360.0, EveryDirection::kAntipode},
      {antipodeLat + in, antipodeLon - in, EveryDirection::kAntipode},
      {antipodeLat + out, antipodeLon, EveryDirection::kNo},
      {antipodeLat, antipodeLon + out, EveryDirection::kNo},
      {kMakkahLatitudeDegrees, kMakkahLongitudeDegrees, EveryDirection::kNo},
      {51.5, 0.0, EveryDirection::kNo},
  };
  for (const Case& c : cases) {
    const QiblaOutcome o = QiblaFor(c.latitude, c.longitude, QiblaResult{});
    EXPECT_EQ(o.result.everyDirection, c.expected) << c.latitude << " " << c.longitude;
  }
}

}  // namespace
}  // namespace mwq
