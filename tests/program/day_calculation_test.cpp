#include "program/day_calculation.h"

#include <gtest/gtest.h>

#include "astro/clock_time.h"
#include "support/rig.h"

namespace mwq {
namespace {

constexpr double kLondonLatitude = 51.0 + 32.0 / 60.0;  // degrees north

void SetPlace(Program& p, double latitude, std::int16_t height) {
  p.Place.latitude = latitude;
  p.Place.longitude = 0.0;
  p.Place.refLongitude = 0.0;
  p.Place.height = height;
}

void SetDate(Program& p, std::int16_t day, std::int16_t month, std::int16_t year) {
  p.CurrentDate.day = day;
  p.CurrentDate.month = month;
  p.CurrentDate.year = year;
}

// The worked example through the program's step, in single-day mode.
TEST(DayCalculationTest, SingleDayKeepsTheLatitudeInDegreesAndFillsTheDay) {
  test::Rig rig;
  Program& p = rig.program;
  SetDate(p, 1, 1, 1994);
  SetPlace(p, kLondonLatitude, 110);
  ComputeCurrentDay(p, p.screen, DayOfRun::kSingleDay);
  EXPECT_EQ(p.Place.latitude, kLondonLatitude);
  EXPECT_EQ(ToClockTime(p.PrayerDay.fajr), (ClockTime{6, 2}));
  EXPECT_EQ(ToClockTime(p.PrayerDay.maghrib), (ClockTime{16, 4}));
  EXPECT_EQ(ToClockTime(p.PrayerDay.fajr7), (ClockTime{5, 46}));
  EXPECT_EQ(p.FajrFailSeen, 0);
  EXPECT_EQ(rig.Line(1), "");
}

TEST(DayCalculationTest, SingleDayWritesTheMessagesEachOnItsLine) {
  test::Rig rig;
  Program& p = rig.program;
  SetDate(p, 21, 6, 2001);
  SetPlace(p, 70.0, 0);
  ComputeCurrentDay(p, p.screen, DayOfRun::kSingleDay);
  EXPECT_EQ(rig.Line(1), "Sorry, extreme latitude: unable to calculate sunrise and sunset/Maghrib!");
  EXPECT_EQ(rig.Line(2), "Sorry, extreme latitude: unable to calculate Fajr!");
  EXPECT_EQ(rig.Line(3), "Sorry, extreme latitude: unable to calculate Isha!");
  EXPECT_EQ(rig.screen.CursorRow(), 4);
  EXPECT_EQ(rig.screen.CursorColumn(), 1);
  EXPECT_EQ(p.FajrFailSeen, 1);
}

TEST(DayCalculationTest, ASeriesDayWritesNothing) {
  test::Rig rig;
  Program& p = rig.program;
  SetDate(p, 21, 6, 2001);
  SetPlace(p, 70.0, 0);
  ComputeCurrentDay(p, p.screen, DayOfRun::kSeriesDay);
  EXPECT_EQ(rig.Line(1), "");
  EXPECT_EQ(p.FajrFailSeen, 1);
}

// The summer hour comes from the window kept for a place with summer time.
TEST(DayCalculationTest, TheKeptWindowGivesTheSummerHour) {
  test::Rig rig;
  Program& p = rig.program;
  SetPlace(p, kLondonLatitude, 110);
  p.Place.summerTime = 1;
  SetDate(p, 25, 3, 2001);
  p.CurrentDate.leapYear = 0;
  TakeSummerWindow(p);
  EXPECT_EQ(p.summerStartDate, 25);
  EXPECT_EQ(p.summerEndDate, 28);
  ComputeCurrentDay(p, p.screen, DayOfRun::kSeriesDay);
  EXPECT_EQ(p.SummerHour, 1);
  EXPECT_EQ(p.SummerSeen, 1);
  p.Place.summerTime = 0;
  ComputeCurrentDay(p, p.screen, DayOfRun::kSeriesDay);
  EXPECT_EQ(p.SummerHour, 0);
}

}  // namespace
}  // namespace mwq
