#include "program/day_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

// The default rule (last Sunday of March to last Sunday of October) in 2001.
TEST(AstroStepsTest, SummerWindowFromTheSettings) {
  test::Rig rig;
  Program& p = rig.program;
  p.CurrentDate.year = 2001;
  ComputeSummerStart(p);
  ComputeSummerEnd(p);
  EXPECT_EQ(p.summerStartDate, 25);
  EXPECT_EQ(p.summerEndDate, 28);
  EXPECT_EQ(SummerHourFor(p, 24, 3), 0);
  EXPECT_EQ(SummerHourFor(p, 25, 3), 1);
  EXPECT_EQ(SummerHourFor(p, 27, 10), 1);
  EXPECT_EQ(SummerHourFor(p, 28, 10), 0);
}

// The end rule of the settings, not the start rule, fills the end date; the
// month length comes from the stored leap flag.
TEST(AstroStepsTest, SummerEndUsesItsOwnRuleAndTheLeapFlag) {
  test::Rig rig;
  Program& p = rig.program;
  p.CurrentDate.year = 2004;
  p.Settings.summerStartMonth = 10;
  p.Settings.summerStartDay = "Sunday";
  p.Settings.summerStartWhich = 1;
  p.Settings.summerEndMonth = 2;
  p.Settings.summerEndDay = "Sunday";
  p.Settings.summerEndWhich = 0;
  p.CurrentDate.leapYear = 0;
  ComputeSummerStart(p);
  ComputeSummerEnd(p);
  EXPECT_EQ(p.summerStartDate, 3);  // 3 October 2004
  EXPECT_EQ(p.summerEndDate, 22);   // 29 February is outside a 28-day February
  p.CurrentDate.leapYear = 1;
  ComputeSummerEnd(p);
  EXPECT_EQ(p.summerEndDate, 29);
}

TEST(AstroStepsTest, SolarDayOfTheCurrentDateAndPlace) {
  test::Rig rig;
  Program& p = rig.program;
  SetDate(p, 1, 1, 1994);
  p.Place.latitude = kLondonLatitude;
  ComputeSolarDay(p);
  EXPECT_NEAR(p.SolarDay.declination * 180.0 / std::numbers::pi, -23.038, 0.0005);
  EXPECT_NEAR(p.SolarDay.equationOfTime, -0.05485, 0.000005);
  p.Place.latitude = -kLondonLatitude;
  ComputeSolarDay(p);
  EXPECT_NEAR(p.SolarDay.declination * 180.0 / std::numbers::pi, 23.038, 0.0005);
}

// The worked example through the program's steps, in single-day mode.
TEST(AstroStepsTest, SingleDayKeepsTheLatitudeInDegreesAndFillsTheDay) {
  test::Rig rig;
  Program& p = rig.program;
  SetDate(p, 1, 1, 1994);
  SetPlace(p, kLondonLatitude, 110);
  ComputeSolarDay(p);
  ComputePrayerTimes(p, DayOfRun::kSingleDay);
  EXPECT_EQ(p.Place.latitude, kLondonLatitude);
  EXPECT_EQ(ToClockTime(p.PrayerDay.fajr), (ClockTime{6, 2}));
  EXPECT_EQ(ToClockTime(p.PrayerDay.maghrib), (ClockTime{16, 4}));
  EXPECT_EQ(ToClockTime(p.PrayerDay.fajr7), (ClockTime{5, 46}));
  EXPECT_EQ(p.FajrFailSeen, 0);
  EXPECT_EQ(rig.Line(1), "");
}

TEST(AstroStepsTest, SummerHourComesFromTheProgram) {
  test::Rig rig;
  Program& p = rig.program;
  SetDate(p, 1, 1, 1994);
  SetPlace(p, kLondonLatitude, 110);
  p.SummerHour = 1;
  ComputeSolarDay(p);
  ComputePrayerTimes(p, DayOfRun::kSeriesDay);
  EXPECT_EQ(ToClockTime(p.PrayerDay.noon), (ClockTime{13, 3}));
}

TEST(AstroStepsTest, SingleDayWritesTheMessagesEachOnItsLine) {
  test::Rig rig;
  Program& p = rig.program;
  SetDate(p, 21, 6, 2001);
  SetPlace(p, 70.0, 0);
  ComputeSolarDay(p);
  ComputePrayerTimes(p, DayOfRun::kSingleDay);
  EXPECT_EQ(rig.Line(1), "Sorry, extreme latitude: unable to calculate sunrise and sunset/Maghrib!");
  EXPECT_EQ(rig.Line(2), "Sorry, extreme latitude: unable to calculate Fajr!");
  EXPECT_EQ(rig.Line(3), "Sorry, extreme latitude: unable to calculate Isha!");
  EXPECT_EQ(rig.screen.CursorRow(), 4);
  EXPECT_EQ(rig.screen.CursorColumn(), 1);
  EXPECT_EQ(p.FajrFailSeen, 1);
}

// A month-like series: the latitude stays in degrees, no messages are
// written, and FajrFailSeen stays set once a day lacked Fajr.
TEST(AstroStepsTest, SeriesKeepsTheLatitudeAndTheFajrFlag) {
  test::Rig rig;
  Program& p = rig.program;
  SetPlace(p, kLondonLatitude, 0);
  SetDate(p, 21, 6, 2001);
  ComputeSolarDay(p);
  ComputePrayerTimes(p, DayOfRun::kSeriesDay);
  EXPECT_EQ(p.Place.latitude, kLondonLatitude);
  EXPECT_EQ(p.PrayerDay.noFajr, 1);
  EXPECT_EQ(p.FajrFailSeen, 1);
  const double june21Sunrise = p.PrayerDay.sunrise;

  SetDate(p, 1, 1, 2002);
  ComputeSolarDay(p);
  ComputePrayerTimes(p, DayOfRun::kSeriesDay);
  EXPECT_EQ(p.Place.latitude, kLondonLatitude);
  EXPECT_EQ(p.PrayerDay.noFajr, 0);
  EXPECT_EQ(p.FajrFailSeen, 1);
  EXPECT_EQ(ToClockTime(p.PrayerDay.sunrise), (ClockTime{8, 6}));  // Greenwich almanac: 08:06 UT
  EXPECT_NE(p.PrayerDay.sunrise, june21Sunrise);
  EXPECT_EQ(rig.Line(1), "");
}

}  // namespace
}  // namespace mwq
