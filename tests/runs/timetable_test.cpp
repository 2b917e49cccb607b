// The timetable: each civil day of the place with every time as an instant,
// the offset in force then and the dial time, over any range of days.
#include "runs/timetable.h"

#include <gtest/gtest.h>

#include <chrono>

#include "zones/time_zone.h"

namespace mwq {
namespace {

using namespace std::chrono;

Place At(double latitude, double longitude, double refLongitude, std::int16_t summerTime) {
  Place p;
  p.name = "HERE";
  p.latitude = latitude;
  p.longitude = longitude;
  p.refLongitude = refLongitude;
  p.summerTime = summerTime;
  return p;
}

// On a zone's clock every time is what the zone shows at its instant: the
// offset the zone gives then, the dial that instant's hours and minutes, the
// minutes counted from the row's own midnight.
TEST(TimetableTest, EveryTimeIsItsInstantOnTheZonesClock) {
  struct Case {
    const char* zone;
    double lat, lon, meridian;
    year_month_day first;
  } const kCases[] = {
      {"America/New_York", 40.71, -74.01, -75.0, 2040y / March / 1},  // past the listed transitions
      {"Europe/London", 51.5, -0.12, 0.0, 2026y / October / 20},
      {"Pacific/Chatham", -43.95, -176.56, 191.25, 2027y / March / 30},
      {"Australia/Lord_Howe", -31.55, 159.08, 157.5, 2027y / March / 30},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.zone);
    const TimeZone zone = TimeZone::Named(c.zone);
    TimetableQuery q{At(c.lat, c.lon, c.meridian, 0),
                     Settings{},
                     ConventionChoice{},
                     c.zone,
                     std::nullopt,
                     "",
                     std::nullopt};
    const Timetable table = MakeTimetable(q, c.first, 40);
    ASSERT_EQ(table.days.size(), 40u);
    for (std::size_t i = 0; i < table.days.size(); ++i) {
      const TimetableDay& day = table.days[i];
      EXPECT_EQ(day.date, year_month_day{sys_days{c.first} + days{i}});
      for (const std::optional<TimetableTime>& t : day.times) {
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->offset, zone.OffsetAt(t->instant));
        const auto local = t->instant + t->offset;
        EXPECT_EQ(local - sys_days{day.date}, minutes{t->minutes});
        const hh_mm_ss clock{local - floor<days>(local)};
        EXPECT_EQ(t->dial.hours, clock.hours().count());
        EXPECT_EQ(t->dial.minutes, clock.minutes().count());
      }
      // Zuhr falls on the row's own date, whatever the zone's offset.
      EXPECT_EQ(year_month_day{floor<days>(day.times[IndexOf(Column::kZawal)]->instant +
                                           day.times[IndexOf(Column::kZawal)]->offset)},
                day.date);
    }
  }
}

// A range past New Year takes each year's summer window from the settings'
// rule: the same days as a month of that year alone.
TEST(TimetableTest, EachYearHasItsOwnSummerWindow) {
  const TimetableQuery q{
      At(51.5, -0.12, 0.0, 1), Settings{}, ConventionChoice{}, "", std::nullopt, "", std::nullopt};
  const Timetable long_run = MakeTimetable(q, 2026y / June / 1, 550);
  for (const unsigned month : {3u, 10u}) {
    const Timetable alone = MonthTimetable(q, 2027, month);
    for (const TimetableDay& day : alone.days) {
      const auto at = (sys_days{day.date} - sys_days{2026y / June / 1}).count();
      EXPECT_EQ(long_run.days.at(static_cast<std::size_t>(at)).summerTime, day.summerTime)
          << static_cast<unsigned>(day.date.day()) << "/" << month;
    }
  }
  EXPECT_FALSE(long_run.days.at(230).summerTime) << "January 2027";
  EXPECT_TRUE(long_run.days.at(395).summerTime) << "July 2027";
}

TEST(TimetableTest, HijriDatesOnlyWhenAsked) {
  TimetableQuery q{
      At(21.42, 39.83, 45.0, 0), Settings{}, ConventionChoice{}, "", std::nullopt, "", std::nullopt};
  EXPECT_FALSE(MakeTimetable(q, 2026y / February / 18, 1).days.front().hijri);
  q.hijri = HijriReckoning{};
  const std::optional<HijriDate> h = MakeTimetable(q, 2026y / February / 18, 1).days.front().hijri;
  ASSERT_TRUE(h);
  EXPECT_EQ(h->day, 1);
  EXPECT_EQ(h->month, 9) << "1 Ramadan 1447 by Umm al-Qura";
}

}  // namespace
}  // namespace mwq
