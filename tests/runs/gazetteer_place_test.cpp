#include "runs/gazetteer_place.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mwq {
namespace {

GazetteerTown TownIn(const char* zone, double latitude, double longitude) {
  GazetteerTown town;
  town.name = "Somewhere";
  town.latitude = latitude;
  town.longitude = longitude;
  town.zone = zone;
  return town;
}

// Standard offsets and clock changes from the IANA database's rules.
TEST(SuggestPlace, TheZonesMeridianAndSummerTime) {
  struct Case {
    const char* zone;
    double latitude, longitude;
    int year;
    double refLongitude;
    std::int16_t summerTime;
  } cases[] = {
      {"Asia/Kolkata", 28.65195, 77.23149, 2026, 82.5, 0},    // +05:30, not 75
      {"Asia/Kathmandu", 27.70169, 85.3206, 2026, 86.25, 0},  // +05:45
      {"Europe/Paris", 48.85341, 2.3488, 2026, 15.0, 1},      // +01:00 with summer time
      {"Europe/London", 51.50853, -0.12574, 2026, 0.0, 1},
      {"America/New_York", 40.71427, -74.00597, 2026, -75.0, 1},
      {"Australia/Sydney", -33.86785, 151.20732, 2026, 150.0, 1},  // summer across the new year
      {"Asia/Singapore", 1.28967, 103.85007, 2026, 120.0, 0},      // equatorial: no summer time
      {"Africa/Nairobi", -1.28333, 36.81667, 2026, 45.0, 0},
      {"Europe/Moscow", 55.75222, 37.61556, 2010, 45.0, 1},  // still changed its clocks then
      {"Europe/Moscow", 55.75222, 37.61556, 2026, 45.0, 0},
  };
  for (const Case& c : cases) {
    const SuggestedPlace place = SuggestPlace(TownIn(c.zone, c.latitude, c.longitude), c.year);
    SCOPED_TRACE(std::string(c.zone) + " in " + std::to_string(c.year));
    EXPECT_TRUE(place.zoneKnown);
    EXPECT_DOUBLE_EQ(place.refLongitude, c.refLongitude);
    EXPECT_EQ(place.summerTime, c.summerTime);
    EXPECT_EQ(place.latitude, c.latitude);
    EXPECT_EQ(place.longitude, c.longitude);
    EXPECT_EQ(place.height, 0);
  }
}

TEST(SuggestPlace, AnUnknownZoneKeepsThePositionAlone) {
  const SuggestedPlace place = SuggestPlace(TownIn("Mars/Olympus_Mons", 18.65, -133.8), 2026);
  EXPECT_FALSE(place.zoneKnown);
  EXPECT_EQ(place.latitude, 18.65);
  EXPECT_EQ(place.longitude, -133.8);
  EXPECT_THAT(place.zoneTrouble, ::testing::HasSubstr("Mars/Olympus_Mons"));
}

}  // namespace
}  // namespace mwq
