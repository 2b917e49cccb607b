#include "runs/day_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/clock_time.h"
#include "runs/current_run.h"
#include "runs/timetable.h"

namespace mwq {
namespace {

constexpr double kLondonLatitude = 51.0 + 32.0 / 60.0;  // degrees north

Place PlaceAt(double latitude, std::int16_t height, std::int16_t summerTime = 0) {
  Place p;
  p.name = "LONDON";
  p.latitude = latitude;
  p.height = height;
  p.summerTime = summerTime;
  return p;
}

Date DateOf(std::int16_t day, std::int16_t month, std::int16_t year, std::int16_t leap = 0) {
  return Date{day, month, year, leap};
}

// The default rule (last Sunday of March to last Sunday of October) in 2001.
TEST(DayRunTest, SummerWindowFromTheSettings) {
  const SummerWindow w = SummerWindowFor(Settings{}, DateOf(1, 1, 2001));
  EXPECT_EQ(w.startDate, 25);
  EXPECT_EQ(w.endDate, 28);
  EXPECT_EQ(SummerHourFor(w, 24, 3), 0);
  EXPECT_EQ(SummerHourFor(w, 25, 3), 1);
  EXPECT_EQ(SummerHourFor(w, 27, 10), 1);
  EXPECT_EQ(SummerHourFor(w, 28, 10), 0);
}

// The end rule of the settings, not the start rule, fills the end date; the
// month length comes from the date's leap flag.
TEST(DayRunTest, SummerEndUsesItsOwnRuleAndTheLeapFlag) {
  Settings s;
  s.summerStartMonth = 10;
  s.summerStartDay = "Sunday";
  s.summerStartWhich = 1;
  s.summerEndMonth = 2;
  s.summerEndDay = "Sunday";
  s.summerEndWhich = 0;
  SummerWindow w = SummerWindowFor(s, DateOf(1, 1, 2004, 0));
  EXPECT_EQ(w.startDate, 3);  // 3 October 2004
  EXPECT_EQ(w.endDate, 22);   // 29 February is outside a 28-day February
  w = SummerWindowFor(s, DateOf(1, 1, 2004, 1));
  EXPECT_EQ(w.endDate, 29);
}

TEST(DayRunTest, OnlyAPlaceWithSummerTimeHasAWindow) {
  EXPECT_FALSE(PlaceSummerWindow(PlaceAt(kLondonLatitude, 0, 0), Settings{}, DateOf(1, 1, 2001)));
  EXPECT_TRUE(PlaceSummerWindow(PlaceAt(kLondonLatitude, 0, 1), Settings{}, DateOf(1, 1, 2001)));
}

TEST(DayRunTest, SolarDayOfTheDateAndPlace) {
  DayRun d = RunDay(PlaceAt(kLondonLatitude, 0), Settings{}, std::nullopt, DateOf(1, 1, 1994), {});
  EXPECT_NEAR(d.sun.declination * 180.0 / std::numbers::pi, -23.038, 0.0005);
  EXPECT_NEAR(d.sun.equationOfTime, -0.05485, 0.000005);
  d = RunDay(PlaceAt(-kLondonLatitude, 0), Settings{}, std::nullopt, DateOf(1, 1, 1994), {});
  EXPECT_NEAR(d.sun.declination * 180.0 / std::numbers::pi, 23.038, 0.0005);
}

// The worked example: the place stays in degrees and the day is filled.
TEST(DayRunTest, TheWorkedDay) {
  const Place place = PlaceAt(kLondonLatitude, 110);
  const DayRun d = RunDay(place, Settings{}, std::nullopt, DateOf(1, 1, 1994), {});
  EXPECT_EQ(ToClockTime(d.times.fajr), (ClockTime{6, 2}));
  EXPECT_EQ(ToClockTime(d.times.maghrib), (ClockTime{16, 4}));
  EXPECT_EQ(ToClockTime(d.times.fajr7), (ClockTime{5, 46}));
  EXPECT_EQ(d.summerHour, 0);
  EXPECT_TRUE(d.messages.empty());
}

TEST(DayRunTest, SummerHourComesFromTheWindow) {
  const SummerWindow januaryOnly{1, 1, 2, 1};
  const DayRun d = RunDay(PlaceAt(kLondonLatitude, 110, 1), Settings{}, januaryOnly, DateOf(1, 1, 1994), {});
  EXPECT_EQ(d.summerHour, 1);
  EXPECT_EQ(ToClockTime(d.times.noon), (ClockTime{13, 3}));
}

TEST(DayRunTest, EventsWithoutASolutionAreNamedInOrder) {
  const DayRun d = RunDay(PlaceAt(70.0, 0), Settings{}, std::nullopt, DateOf(21, 6, 2001), {});
  ASSERT_EQ(d.messages.size(), 3u);
  EXPECT_EQ(d.messages[0], "Sorry, extreme latitude: unable to calculate sunrise and sunset/Maghrib!");
  EXPECT_EQ(d.messages[1], "Sorry, extreme latitude: unable to calculate Fajr!");
  EXPECT_EQ(d.messages[2], "Sorry, extreme latitude: unable to calculate Isha!");
}

// A series on the current run: the latitude stays in degrees, and
// FajrFailSeen stays set once a day lacked Fajr.
TEST(DayRunTest, SeriesKeepsTheLatitudeAndTheFajrFlag) {
  CurrentRun run;
  run.Place = PlaceAt(kLondonLatitude, 0);
  run.CurrentDate = DateOf(21, 6, 2001);
  RunCurrentDay(run, SummerHours::kNone);
  EXPECT_EQ(run.Place.latitude, kLondonLatitude);
  EXPECT_EQ(run.PrayerDay.noFajr, 1);
  EXPECT_EQ(run.FajrFailSeen, 1);
  const double june21Sunrise = run.PrayerDay.sunrise;

  run.CurrentDate = DateOf(1, 1, 2002);
  RunCurrentDay(run, SummerHours::kNone);
  EXPECT_EQ(run.PrayerDay.noFajr, 0);
  EXPECT_EQ(run.FajrFailSeen, 1);
  EXPECT_EQ(ToClockTime(run.PrayerDay.sunrise), (ClockTime{8, 6}));  // Greenwich almanac: 08:06 UT
  EXPECT_NE(run.PrayerDay.sunrise, june21Sunrise);
}

// The classic calculation's timetable of a place on its own meridian and rule.
TimetableQuery QueryAt(const Place& place) {
  return {place, Settings{}, ConventionChoice{}, "", std::nullopt, "", std::nullopt};
}

// March 2001 at a place with summer time: the hour from the 25th on, the
// month's note set, and each day the same as the day run on its own.
TEST(DayRunTest, AMonthWithTheSummerHour) {
  const Place london = PlaceAt(kLondonLatitude, 0, 1);
  const Timetable month = MonthTimetable(QueryAt(london), 2001, 3);
  ASSERT_EQ(month.days.size(), 31u);
  ASSERT_TRUE(month.window);
  EXPECT_EQ(month.window->startDate, 25);
  EXPECT_TRUE(month.summerSeen);
  EXPECT_FALSE(month.fajrFailSeen);
  for (const TimetableDay& day : month.days) {
    const DayRun& d = day.shown;
    SCOPED_TRACE(d.date.day);
    EXPECT_EQ(d.date.month, 3);
    EXPECT_EQ(d.summerHour, d.date.day >= 25 ? 1 : 0);
    const DayRun alone = RunDay(london, Settings{}, month.window, d.date, {});
    EXPECT_EQ(d.times.fajr, alone.times.fajr);
    EXPECT_EQ(d.times.isha, alone.times.isha);
  }
  // The summer hour moves Zawal by exactly one hour from the 24th to the 25th, less the sun's drift.
  EXPECT_NEAR(month.days[24].shown.times.noon - month.days[23].shown.times.noon, 1.0, 0.01);
}

TEST(DayRunTest, AYearHasItsDays) {
  const struct {
    std::int16_t year;
    std::size_t days;
  } cases[] = {{2001, 365}, {2004, 366}, {1900, 365}, {2000, 366}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    const Timetable year = YearTimetable(QueryAt(PlaceAt(kLondonLatitude, 0)), c.year);
    ASSERT_EQ(year.days.size(), c.days);
    EXPECT_EQ(year.days.front().shown.date.day, 1);
    EXPECT_EQ(year.days.front().shown.date.month, 1);
    EXPECT_EQ(year.days.back().shown.date.day, 31);
    EXPECT_EQ(year.days.back().shown.date.month, 12);
    EXPECT_EQ(year.days[59].shown.date.month, c.days == 366 ? 2 : 3);  // 29 February or 1 March
  }
}

// A polar month: the days without Fajr keep the last Fajr that had one.
TEST(DayRunTest, APolarMonthChainsTheStaleTimes) {
  const Timetable june = MonthTimetable(QueryAt(PlaceAt(60.0, 0)), 2001, 6);
  EXPECT_TRUE(june.fajrFailSeen);
  for (std::size_t i = 1; i < june.days.size(); ++i) {
    if (june.days[i].shown.times.noFajr == 1) {
      EXPECT_EQ(june.days[i].shown.times.fajr, june.days[i - 1].shown.times.fajr);
    }
  }
}

}  // namespace
}  // namespace mwq
