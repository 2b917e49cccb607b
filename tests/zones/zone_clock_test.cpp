#include "zones/zone_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mwq {
namespace {

using namespace std::chrono;

constexpr double kHour = 1.0;

// Times computed on a fixed clock (the standard one, no summer hour), as the
// zone shows them: the offset in force at each instant.
TEST(ZoneClock, EachTimeTakesTheOffsetInForceThen) {
  struct Case {
    const char* zone;
    year_month_day day;
    double hours;
    std::chrono::seconds computedOffset;
    double clockHours;
    std::chrono::seconds offset;
  } cases[] = {
      // The day before New York goes forward, and the day itself (07:00 UTC, 02:00 EST).
      {"America/New_York", 2026y / 3 / 7, 5.2, -5h, 5.2, -5h},
      {"America/New_York", 2026y / 3 / 8, 1.5, -5h, 1.5, -5h},  // 06:30 UTC, before the change
      {"America/New_York", 2026y / 3 / 8, 5.2, -5h, 6.2, -4h},  // 10:12 UTC, after it
      {"America/New_York", 2026y / 3 / 8, 2.0, -5h, 3.0, -4h},  // the very instant
      {"America/New_York", 2026y / 3 / 8, 19.0, -5h, 20.0, -4h},
      // Sydney: 04:41 in standard time on 21 December is 05:41 on the clock.
      {"Australia/Sydney", 2026y / 12 / 21, 4.0 + 41.0 / 60, 10h, 5.0 + 41.0 / 60, 11h},
      {"Australia/Sydney", 2026y / 6 / 21, 7.0, 10h, 7.0, 10h},
      // Santiago goes back at 03:00 UTC on 5 April: 22:30 -04 is still 23:30 -03.
      {"America/Santiago", 2026y / 4 / 4, 22.5, -4h, 23.5, -3h},
      {"America/Santiago", 2026y / 4 / 4, 23.5, -4h, 23.5, -4h},
      // Computed in UTC: a London Isha at 23:27 UTC is 00:27 of the next day on the clock.
      {"Europe/London", 2026y / 4 / 28, 23.45, 0h, 24.45, 1h},
      // Fixed-offset zones come back as they were.
      {"Asia/Kolkata", 2026y / 6 / 21, 19.123456789, 5h + 30min, 19.123456789, 5h + 30min},
      {"Asia/Kathmandu", 2026y / 6 / 21, -0.25, 5h + 45min, -0.25, 5h + 45min},
  };
  for (const Case& c : cases) {
    const ZoneClockTime t = ToZoneClock(TimeZone::Named(c.zone), c.day, c.hours, c.computedOffset);
    EXPECT_NEAR(t.hours, c.clockHours, 1e-9 * kHour) << c.zone << " " << c.hours;
    EXPECT_EQ(t.offset, c.offset) << c.zone << " " << c.hours;
  }
}

// Where the offset is the computed one the hours are not touched at all, so
// the times are those of the calculation to the last bit.
TEST(ZoneClock, AZoneOfTheComputedOffsetChangesNothing) {
  const TimeZone delhi = TimeZone::Named("Asia/Kolkata");
  for (double h : {0.1, 5.4999999999, 12.3456789012345, 23.99999999, 27.5}) {
    EXPECT_EQ(ToZoneClock(delhi, 2026y / 3 / 20, h, 5h + 30min).hours, h);
  }
}

// A stale time of a day that has none (far outside the day) is kept as it is.
TEST(ZoneClock, ATimeOutsideAnyDayKeepsTheDaysOffset) {
  const TimeZone ny = TimeZone::Named("America/New_York");
  for (double h : {1e300, -1e300, std::nan(""), std::numeric_limits<double>::infinity()}) {
    const ZoneClockTime t = ToZoneClock(ny, 2026y / 7 / 1, h, -5h);
    EXPECT_EQ(t.offset, -4h);
  }
}

TEST(ZoneClock, IsoLocalDateTimes) {
  struct Case {
    year_month_day day;
    long minutes;
    seconds offset;
    const char* text;
  } cases[] = {
      {2026y / 4 / 28, 24 * 60 + 27, 1h, "2026-04-29T00:27+01:00"},
      {2026y / 4 / 28, 5 * 60 + 3, 1h, "2026-04-28T05:03+01:00"},
      {2026y / 3 / 1, -1, -5h, "2026-02-28T23:59-05:00"},
      {2028y / 3 / 1, -1, -5h, "2028-02-29T23:59-05:00"},
      {2026y / 12 / 31, 24 * 60, 5h + 45min, "2027-01-01T00:00+05:45"},
      {2026y / 6 / 21, 330, -2h - 30min, "2026-06-21T05:30-02:30"},
      {2026y / 6 / 21, 0, 0s, "2026-06-21T00:00+00:00"},
      {2026y / 6 / 21, 2 * 24 * 60 + 1, 0s, "2026-06-23T00:01+00:00"},
      {1900y / 1 / 1, 60, 19s, "1900-01-01T01:00+00:00"},  // a local mean time, to the minute
  };
  for (const Case& c : cases) EXPECT_EQ(IsoLocalDateTime(c.day, c.minutes, c.offset), c.text);
}

TEST(ZoneClock, ReferenceMeridians) {
  EXPECT_DOUBLE_EQ(ReferenceMeridian(5h + 30min), 82.5);
  EXPECT_DOUBLE_EQ(ReferenceMeridian(5h + 45min), 86.25);
  EXPECT_DOUBLE_EQ(ReferenceMeridian(10h), 150.0);
  EXPECT_DOUBLE_EQ(ReferenceMeridian(-5h), -75.0);
  EXPECT_DOUBLE_EQ(ReferenceMeridian(-3h - 30min), -52.5);
  EXPECT_DOUBLE_EQ(ReferenceMeridian(0h), 0.0);
}

}  // namespace
}  // namespace mwq

namespace mwq {
namespace {

// The memo of the last offset's span gives what a lookup of every instant
// gives: instants in order and back again, on both sides of each change, in
// zones of many kinds (a half hour, none, Morocco's Ramadan, the rule past
// the listed changes of 2037, Lord Howe's half-hour summer time).
TEST(ZoneOffsets, EveryInstantAsALookupOfItsOwn) {
  for (const char* name : {"Europe/London", "Asia/Kolkata", "UTC", "Africa/Casablanca", "America/Santiago",
                           "Australia/Lord_Howe", "America/New_York"}) {
    SCOPED_TRACE(name);
    const TimeZone zone = TimeZone::Named(name);
    ZoneOffsets memo(zone);
    const sys_seconds start = sys_days{year{2025} / 1 / 1};
    // Every 37 minutes for 2 years, then in 2039-2040 and back to 1990.
    for (sys_seconds at = start; at < start + days{730}; at += minutes{37})
      ASSERT_EQ(memo.At(at), zone.OffsetAt(at)) << at.time_since_epoch().count();
    for (sys_seconds at = sys_days{year{2039} / 3 / 1}; at < sys_days{year{2040} / 12 / 1}; at += hours{5})
      ASSERT_EQ(memo.At(at), zone.OffsetAt(at)) << at.time_since_epoch().count();
    for (sys_seconds at = sys_days{year{1990} / 1 / 1}; at < sys_days{year{1991} / 1 / 1}; at += hours{7})
      ASSERT_EQ(memo.At(at), zone.OffsetAt(at)) << at.time_since_epoch().count();
  }
  // Each second either side of London's change of 30 March 2025, 01:00 UTC.
  const TimeZone london = TimeZone::Named("Europe/London");
  ZoneOffsets memo(london);
  const sys_seconds change = sys_days{year{2025} / 3 / 30} + hours{1};
  for (sys_seconds at : {change - seconds{1}, change, change - seconds{1}, change + seconds{1}, change})
    EXPECT_EQ(memo.At(at), london.OffsetAt(at)) << (at - change).count();
}

}  // namespace
}  // namespace mwq
