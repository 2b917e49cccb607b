#include "zones/time_zone.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "gazetteer/gazetteer.h"
#include "gazetteer/nearest_town.h"

namespace mwq {
namespace {

using namespace std::chrono;
using ::testing::HasSubstr;

sys_seconds Utc(int y, unsigned m, unsigned d, int hour, int minute = 0) {
  return sys_days(year{y} / m / d) + hours(hour) + minutes(minute);
}

// Offsets from the zones' rules in the IANA database (australasia, asia,
// northamerica, southamerica): New York goes forward on the second Sunday of
// March at 2:00 (07:00 UTC); Santiago goes back on the first Sunday from
// 2 April at 03:00 UTC and forward on the first Sunday from 2 September at 04:00 UTC.
TEST(TimeZone, OffsetInForceAtAnInstant) {
  struct Case {
    const char* zone;
    sys_seconds utc;
    minutes offset;
  } cases[] = {
      {"Australia/Sydney", Utc(2026, 6, 21, 0), hours(10)},
      {"Australia/Sydney", Utc(2026, 12, 21, 0), hours(11)},
      {"Asia/Kolkata", Utc(2026, 1, 1, 0), hours(5) + minutes(30)},
      {"Asia/Kolkata", Utc(2026, 7, 1, 0), hours(5) + minutes(30)},
      {"Asia/Kathmandu", Utc(2026, 4, 1, 0), hours(5) + minutes(45)},
      {"America/New_York", Utc(2026, 3, 7, 12), hours(-5)},
      {"America/New_York", Utc(2026, 3, 8, 6, 59), hours(-5)},
      {"America/New_York", Utc(2026, 3, 8, 7), hours(-4)},
      {"America/Santiago", Utc(2026, 4, 5, 2, 59), hours(-3)},
      {"America/Santiago", Utc(2026, 4, 5, 3), hours(-4)},
      {"America/Santiago", Utc(2026, 9, 6, 3, 59), hours(-4)},
      {"America/Santiago", Utc(2026, 9, 6, 4), hours(-3)},
      {"Europe/London", Utc(2026, 4, 28, 23), hours(1)},
      {"Etc/UTC", Utc(2026, 4, 28, 23), hours(0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeZone::Named(c.zone).OffsetAt(c.utc), c.offset)
        << c.zone << " at " << c.utc.time_since_epoch().count();
  }
}

local_seconds Local(int y, unsigned m, unsigned d, int hour, int minute) {
  return local_days(year{y} / m / d) + hours(hour) + minutes(minute);
}

// One rule east and west of Greenwich and at midnight: a repeated time is the
// earlier, a skipped one takes the offset before the change. From the rules:
// London goes back at 01:00 UTC and forward at 01:00 UTC; Santiago back at
// 03:00 UTC on 5 April 2026 (00:00 to 23:00) and forward at 04:00 UTC on
// 6 September (00:00 to 01:00); Havana forward at 00:00 and back at 01:00;
// Beirut forward at 00:00 and back at 00:00; New York in 2040 by its rule.
TEST(TimeZone, RepeatedAndSkippedTimesByOneRule) {
  struct Case {
    const char* zone;
    local_seconds clock;
    sys_seconds instant;
  } cases[] = {
      {"Europe/London", Local(2026, 10, 25, 1, 30), Utc(2026, 10, 25, 0, 30)},   // repeated: BST
      {"Europe/London", Local(2026, 3, 29, 1, 30), Utc(2026, 3, 29, 1, 30)},     // skipped: GMT
      {"America/Santiago", Local(2026, 4, 4, 23, 30), Utc(2026, 4, 5, 2, 30)},   // repeated: -03
      {"America/Santiago", Local(2026, 9, 6, 0, 30), Utc(2026, 9, 6, 4, 30)},    // skipped: -04
      {"America/Havana", Local(2026, 3, 8, 0, 30), Utc(2026, 3, 8, 5, 30)},      // skipped: -05
      {"America/Havana", Local(2026, 11, 1, 0, 30), Utc(2026, 11, 1, 4, 30)},    // repeated: -04
      {"Asia/Beirut", Local(2026, 3, 29, 0, 30), Utc(2026, 3, 28, 22, 30)},      // skipped: +02
      {"Asia/Beirut", Local(2026, 10, 24, 23, 30), Utc(2026, 10, 24, 20, 30)},   // repeated: +03
      {"America/New_York", Local(2040, 3, 11, 2, 30), Utc(2040, 3, 11, 7, 30)},  // skipped: -05
      {"America/New_York", Local(2040, 11, 4, 1, 30), Utc(2040, 11, 4, 5, 30)},  // repeated: -04
      {"Europe/London", Local(2026, 7, 1, 12, 0), Utc(2026, 7, 1, 11, 0)},       // an ordinary time
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeZone::Named(c.zone).InstantOf(c.clock), c.instant)
        << c.zone << " " << c.clock.time_since_epoch().count();
  }
}

TEST(TimeZone, StandardTimeOutsideSummerTime) {
  struct Case {
    const char* zone;
    minutes offset;
    bool summerTime;
  } cases[] = {
      {"Asia/Kolkata", hours(5) + minutes(30), false},
      {"Asia/Kathmandu", hours(5) + minutes(45), false},
      {"Australia/Sydney", hours(10), true},
      {"America/New_York", hours(-5), true},
      {"America/Santiago", hours(-4), true},
      {"Europe/Dublin", hours(0), true},
      {"Asia/Tokyo", hours(9), false},
      {"Asia/Riyadh", hours(3), false},
  };
  // At either end of the year and in its middle: the same answer.
  for (const sys_seconds at : {Utc(2026, 1, 10, 12), Utc(2026, 7, 10, 12), Utc(2026, 12, 31, 23)}) {
    for (const Case& c : cases) {
      const StandardTime s = TimeZone::Named(c.zone).StandardTimeAround(at);
      EXPECT_EQ(s.offset, c.offset) << c.zone;
      EXPECT_EQ(s.summerTime, c.summerTime) << c.zone;
    }
  }
}

// The abbreviations of the database's zone files, before 2037 and by the
// rule after it; "-03" is how the database writes a clock it has no letters for.
TEST(TimeZone, AbbreviationInForceAtAnInstant) {
  struct Case {
    const char* zone;
    sys_seconds utc;
    const char* abbreviation;
  } cases[] = {
      {"Europe/London", Utc(2026, 1, 10, 12), "GMT"},   {"Europe/London", Utc(2026, 7, 10, 12), "BST"},
      {"Europe/London", Utc(2040, 7, 10, 12), "BST"},   {"America/New_York", Utc(1975, 3, 1, 12), "EDT"},
      {"America/New_York", Utc(1975, 1, 1, 12), "EST"}, {"America/Santiago", Utc(2026, 1, 10, 12), "-03"},
      {"Asia/Kolkata", Utc(2026, 1, 10, 12), "IST"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeZone::Named(c.zone).AbbreviationAt(c.utc), c.abbreviation)
        << c.zone << " at " << c.utc.time_since_epoch().count();
  }
}

TEST(TimeZone, AnUnknownZoneIsSaidSo) {
  for (const char* name : {"Europe/Londn", "", "London", "../../etc/passwd", "Europe/London "}) {
    try {
      TimeZone::Named(name);
      ADD_FAILURE() << name << " was taken";
    } catch (const ZoneTrouble& t) {
      EXPECT_THAT(t.what(), HasSubstr(std::string("unknown time zone \"") + name + "\"")) << name;
    }
  }
  EXPECT_EQ(TimeZone::Named("Asia/Calcutta").OffsetAt(Utc(2026, 1, 1, 0)),
            hours(5) + minutes(30));  // an old name
}

// --lat 28.61 --lon 77.21 with nothing else: the nearest town's zone, +05:30.
TEST(TimeZone, DelhiFromItsCoordinatesAlone) {
  const Gazetteer g = Gazetteer::Open(std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data/gazetteer.mwg");
  const auto near = NearestTown(g, 28.61, 77.21);
  ASSERT_TRUE(near.has_value());
  EXPECT_LT(near->distanceKm, kFarTownKm);
  const TimeZone zone = TimeZone::Named(near->town.zone);
  EXPECT_EQ(zone.OffsetAt(Utc(2026, 6, 1, 0)), hours(5) + minutes(30));
  EXPECT_EQ(zone.StandardTimeAround(Utc(2026, 6, 1, 0)).offset, hours(5) + minutes(30));
}

// Every zone the gazetteer gives a town is one the system's database holds.
TEST(TimeZone, EveryZoneOfTheGazetteerIsKnown) {
  const Gazetteer g = Gazetteer::Open(std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data/gazetteer.mwg");
  std::set<std::string> zones;
  for (std::uint32_t t = 0; t < g.TownCount(); ++t) zones.insert(g.Town(t).zone);
  EXPECT_GT(zones.size(), 300u);
  for (const std::string& zone : zones) EXPECT_NO_THROW(TimeZone::Named(zone)) << zone;
}

}  // namespace
}  // namespace mwq
