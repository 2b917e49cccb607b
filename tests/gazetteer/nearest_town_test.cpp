#include "gazetteer/nearest_town.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gazetteer/gazetteer_fixture.h"

namespace mwq {
namespace {

using test::RealGazetteer;

// Distances on the sphere of 6371.0088 km: a degree of a great circle is
// 111.1951 km; the antipode is half its circumference.
TEST(GreatCircle, KnownDistances) {
  struct Case {
    double lat1, lon1, lat2, lon2, km, tolerance;
  } cases[] = {
      {0, 0, 0, 1, 111.1951, 1e-3},
      {0, 0, 1, 0, 111.1951, 1e-3},
      {10, 20, 10, 20, 0.0, 1e-12},
      {0, 0, 0, 180, 20015.114, 1e-2},
      {90, 0, -90, 0, 20015.114, 1e-2},
      {60, 0, 60, 180, 6671.7, 0.1},                    // across the pole: 60 degrees of arc
      {0, 179.5, 0, -179.5, 111.1951, 1e-3},            // across the date line
      {51.5074, -0.1278, 48.8566, 2.3522, 343.5, 0.5},  // London to Paris
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GreatCircleKm(c.lat1, c.lon1, c.lat2, c.lon2), c.km, c.tolerance)
        << c.lat1 << "," << c.lon1 << " to " << c.lat2 << "," << c.lon2;
  }
}

TEST(NearestTown, PositionsFindTheTownThere) {
  struct Case {
    double latitude, longitude;
    const char* zone;
    double withinKm;
  } cases[] = {
      {28.61, 77.21, "Asia/Kolkata", 10},        // Delhi
      {-33.87, 151.2, "Australia/Sydney", 10},   // Sydney
      {27.7, 85.32, "Asia/Kathmandu", 10},       // Kathmandu
      {69.65, 18.96, "Europe/Oslo", 5},          // Tromsø
      {-33.45, -70.67, "America/Santiago", 10},  // Santiago
      {40.71, -74.01, "America/New_York", 10},   // New York
  };
  for (const Case& c : cases) {
    const auto near = NearestTown(RealGazetteer(), c.latitude, c.longitude);
    ASSERT_TRUE(near.has_value());
    EXPECT_EQ(near->town.zone, c.zone) << c.latitude << "," << c.longitude;
    EXPECT_LT(near->distanceKm, c.withinKm) << near->town.name;
  }
}

TEST(NearestTown, FarFromEveryTownSaysHowFar) {
  const auto pacific = NearestTown(RealGazetteer(), 0.0, -140.0);
  ASSERT_TRUE(pacific.has_value());
  EXPECT_GT(pacific->distanceKm, kFarTownKm);
  const auto pole = NearestTown(RealGazetteer(), 90.0, 0.0);
  ASSERT_TRUE(pole.has_value());
  EXPECT_GT(pole->distanceKm, kFarTownKm);
  EXPECT_GT(pole->town.latitude, 60.0);
  EXPECT_FALSE(NearestTown(RealGazetteer(), std::nan(""), 0.0).has_value());
  EXPECT_FALSE(NearestTown(RealGazetteer(), 0.0, std::numeric_limits<double>::infinity()).has_value());
}

// The band search against every town in turn, for positions spread over the globe.
TEST(NearestTown, AgreesWithASearchOfEveryTown) {
  const Gazetteer& g = RealGazetteer();
  const double positions[][2] = {{51.0, 0.5},    {-41.3, 174.8}, {64.1, -21.9}, {-54.8, -68.3},
                                 {0.0, 0.0},     {35.0, 179.9},  {-89.0, 45.0}, {78.2, 15.6},
                                 {21.42, 39.83}, {-10.0, -140.0}};
  for (const auto& p : positions) {
    double best = INFINITY;
    for (std::uint32_t t = 0; t < g.TownCount(); ++t) {
      const FixedPosition f = g.Position(t);
      best = std::fmin(best, GreatCircleKm(p[0], p[1], f.latitude / 1e5, f.longitude / 1e5));
    }
    const auto near = NearestTown(g, p[0], p[1]);
    ASSERT_TRUE(near.has_value());
    EXPECT_DOUBLE_EQ(near->distanceKm, best) << p[0] << "," << p[1];
  }
}

TEST(NearestTown, AnEmptyGazetteerHasNone) {
  std::vector<std::uint8_t> b = test::TinyGazetteerBytes();
  // No towns: every band starts at 0 and the count is 0.
  test::PutU32(b, 16, 0);
  for (int band = 0; band <= 180; ++band) test::PutU32(b, test::U32At(b, 68) + 4 * band, 0);
  EXPECT_FALSE(NearestTown(Gazetteer::FromBytes(b, "empty"), 10.0, 10.0).has_value());
}

}  // namespace
}  // namespace mwq
