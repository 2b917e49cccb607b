#include "astro/prayer_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "astro/clock_time.h"
#include "astro/solar_day.h"

namespace mwq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180.0;
constexpr double kLondonLatitude = 51.0 + 32.0 / 60.0;  // 51 deg 32 min N, degrees

PrayerInputs Inputs(double latitudeDegrees, std::int16_t day, std::int16_t month, std::int16_t year) {
  PrayerInputs in;
  in.latitude = latitudeDegrees * kRad;
  in.sun = SolarDayFor(day, month, year, latitudeDegrees);
  return in;
}

using Field = double PrayerDay::*;

struct ShownTime {
  const char* label;
  Field field;
  ClockTime shown;
};

// The worked example of the method: 51 deg 32 min N, longitude 0, zone 0,
// 110 m, 18/18 degrees, no summer hour, 1 January 1994.
TEST(PrayerTimesTest, WorkedExample) {
  PrayerInputs in = Inputs(kLondonLatitude, 1, 1, 1994);
  in.height = 110;
  const PrayerResult r = PrayerTimesFor(in, PrayerDay{});
  const ShownTime kShown[] = {
      {"Fajr", &PrayerDay::fajr, {6, 2}},         {"Sunrise", &PrayerDay::sunrise, {8, 3}},
      {"Zawal", &PrayerDay::noon, {12, 3}},       {"Asr 1", &PrayerDay::asr1, {13, 44}},
      {"Asr 2", &PrayerDay::asr2, {14, 14}},      {"Maghrib", &PrayerDay::maghrib, {16, 4}},
      {"Isha", &PrayerDay::isha, {18, 4}},        {"Isha (1/7)", &PrayerDay::isha7, {18, 21}},
      {"Fajr (1/7)", &PrayerDay::fajr7, {5, 46}},
  };
  for (const ShownTime& t : kShown) EXPECT_EQ(ToClockTime(r.day.*t.field), t.shown) << t.label;
  EXPECT_NEAR(r.day.noon, 12.0549, 0.00005);
  EXPECT_EQ(r.day.noSunriseSunset + r.day.noFajr + r.day.noIsha + r.day.noAsr1 + r.day.noAsr2, 0);
  EXPECT_TRUE(r.messages.empty());
}

// A day with a marker keeps the previous day's value in that field.
PrayerDay Stale() {
  PrayerDay d;
  for (Field f : {&PrayerDay::noon, &PrayerDay::fajr, &PrayerDay::sunrise, &PrayerDay::asr1, &PrayerDay::asr2,
                  &PrayerDay::maghrib, &PrayerDay::isha, &PrayerDay::isha7, &PrayerDay::fajr7}) {
    d.*f = 99.0;
  }
  d.noSunriseSunset = d.noFajr = d.noIsha = d.noAsr1 = d.noAsr2 = 1;
  return d;
}

TEST(PrayerTimesTest, MidnightSunAt70North) {
  const PrayerResult r = PrayerTimesFor(Inputs(70.0, 21, 6, 2001), Stale());
  EXPECT_EQ(r.day.noSunriseSunset, 1);
  EXPECT_EQ(r.day.noFajr, 1);
  EXPECT_EQ(r.day.noIsha, 1);
  EXPECT_EQ(r.day.noAsr1, 0);
  EXPECT_EQ(r.day.noAsr2, 0);
  EXPECT_EQ(r.messages, (std::vector<std::string_view>{
                            "Sorry, extreme latitude: unable to calculate sunrise and sunset/Maghrib!",
                            "Sorry, extreme latitude: unable to calculate Fajr!",
                            "Sorry, extreme latitude: unable to calculate Isha!",
                        }));
  for (Field f : {&PrayerDay::fajr, &PrayerDay::sunrise, &PrayerDay::maghrib, &PrayerDay::isha,
                  &PrayerDay::isha7, &PrayerDay::fajr7}) {
    EXPECT_EQ(r.day.*f, 99.0);
  }
  EXPECT_NEAR(r.day.noon, 12.03, 0.01);
  EXPECT_GT(r.day.asr1, r.day.noon);
  EXPECT_GT(r.day.asr2, r.day.asr1);
}

// Near the pole at midsummer the sun stays above both Asr altitudes too: all
// five events fail, reported in evaluation order.
TEST(PrayerTimesTest, AllFiveMessagesInOrder) {
  const PrayerResult r = PrayerTimesFor(Inputs(89.0, 21, 6, 2001), PrayerDay{});
  EXPECT_EQ(r.day.noAsr1, 1);
  EXPECT_EQ(r.day.noAsr2, 1);
  EXPECT_EQ(r.messages, (std::vector<std::string_view>{kNoSunriseSunsetMessage, kNoFajrMessage,
                                                       kNoIshaMessage, kNoAsr1Message, kNoAsr2Message}));
}

// Greenwich at midsummer: twilight never ends, but the sun rises and sets.
// Almanac: sunrise 03:43, sunset 20:21 UT at Greenwich on 21 June 2001.
TEST(PrayerTimesTest, WhiteNightsAtLondonInJune) {
  const PrayerResult r = PrayerTimesFor(Inputs(kLondonLatitude, 21, 6, 2001), Stale());
  EXPECT_EQ(r.day.noSunriseSunset, 0);
  EXPECT_EQ(r.day.noFajr, 1);
  EXPECT_EQ(r.day.noIsha, 1);
  EXPECT_EQ(r.messages, (std::vector<std::string_view>{kNoFajrMessage, kNoIshaMessage}));
  EXPECT_NEAR(r.day.sunrise, 3.0 + 43.0 / 60.0, 2.0 / 60.0);
  EXPECT_NEAR(r.day.maghrib, 20.0 + 21.0 / 60.0, 2.0 / 60.0);
  const double night = r.day.sunrise + 24.0 - r.day.maghrib;
  EXPECT_NEAR(r.day.isha7, r.day.maghrib + night / 7.0, 1e-12);
  EXPECT_NEAR(r.day.fajr7, r.day.sunrise - night / 7.0, 1e-12);
  EXPECT_EQ(r.day.fajr, 99.0);
  EXPECT_EQ(r.day.isha, 99.0);
}

TEST(PrayerTimesTest, ADayWithSolutionsClearsEveryMarker) {
  const PrayerResult r = PrayerTimesFor(Inputs(kLondonLatitude, 1, 1, 1994), Stale());
  EXPECT_EQ(r.day.noSunriseSunset + r.day.noFajr + r.day.noIsha + r.day.noAsr1 + r.day.noAsr2, 0);
  EXPECT_NE(r.day.fajr, 99.0);
}

TEST(PrayerTimesTest, SummerHourShiftsEveryTime) {
  PrayerInputs in = Inputs(30.0, 10, 7, 2005);
  const PrayerDay winter = PrayerTimesFor(in, PrayerDay{}).day;
  in.summerHour = 1;
  const PrayerDay summer = PrayerTimesFor(in, PrayerDay{}).day;
  for (Field f : {&PrayerDay::noon, &PrayerDay::fajr, &PrayerDay::sunrise, &PrayerDay::asr1, &PrayerDay::asr2,
                  &PrayerDay::maghrib, &PrayerDay::isha, &PrayerDay::isha7, &PrayerDay::fajr7}) {
    EXPECT_NEAR(summer.*f - winter.*f, 1.0, 1e-12);
  }
}

// The hour angle of the sun at an altitude, straight from spherical trigonometry
// with signed latitude and declination (radians in, hours out; NaN when never reached).
double HourAngleHours(double altitude, double latitude, double declination) {
  const double c = (std::sin(altitude) - std::sin(latitude) * std::sin(declination)) /
                   (std::cos(latitude) * std::cos(declination));
  return std::fabs(c) > 1.0 ? NAN : std::acos(c) * 12.0 / kPi;
}

// Height 0 leaves the standard -0.8333 degrees; 100 m adds 0.347 degrees of dip.
TEST(PrayerTimesTest, HeightDipsTheHorizon) {
  for (const auto& [height, altitude] :
       {std::pair<std::int16_t, double>{0, -0.8333}, {100, -0.8333 - 0.347}}) {
    PrayerInputs in = Inputs(45.0, 1, 4, 2010);
    in.height = height;
    const PrayerDay d = PrayerTimesFor(in, PrayerDay{}).day;
    const double h = HourAngleHours(altitude * kRad, in.latitude, in.sun.declination);
    EXPECT_NEAR(d.noon - d.sunrise, h, 1e-9) << height;
    EXPECT_NEAR(d.maghrib - d.noon, h, 1e-9) << height;
  }
}

TEST(PrayerTimesTest, ANegativeHeightFromADamagedAtlasHasNoDip) {
  PrayerInputs in = Inputs(45.0, 1, 4, 2010);
  const PrayerDay atSeaLevel = PrayerTimesFor(in, PrayerDay{}).day;
  in.height = -50;
  const PrayerDay d = PrayerTimesFor(in, PrayerDay{}).day;
  ASSERT_TRUE(std::isfinite(d.sunrise));
  EXPECT_DOUBLE_EQ(d.sunrise, atSeaLevel.sunrise);
  EXPECT_DOUBLE_EQ(d.maghrib, atSeaLevel.maghrib);
}

// With the sun overhead at noon there is no noon shadow: Asr 1 is at altitude
// 45 degrees, Asr 2 at arctan(1/2).
TEST(PrayerTimesTest, AsrWithTheSunOverheadAtNoon) {
  PrayerInputs in;
  in.latitude = 0.3;
  in.sun.declination = 0.3;
  const PrayerDay d = PrayerTimesFor(in, PrayerDay{}).day;
  EXPECT_NEAR(d.asr1 - d.noon, HourAngleHours(kPi / 4.0, 0.3, 0.3), 1e-9);
  EXPECT_NEAR(d.asr2 - d.noon, HourAngleHours(std::atan(0.5), 0.3, 0.3), 1e-9);
}

// Any place gives the times of the signed formulas with the true declination;
// a southern one (the declination flipped, the latitude taken by magnitude)
// included. Places east and west of their zone meridian, distinct twilight
// angles, the sun north and south of the zenith at noon in the tropics, and a
// southern winter beyond the polar circle.
TEST(PrayerTimesTest, PlacesMatchTheSignedFormulas) {
  struct Case {
    double latitude, longitude, refLongitude;
    std::int16_t day, month, year, height;
  };
  const Case kCases[] = {
      {-33.87, 151.21, 150.0, 15, 1, 2020, 58}, {-33.87, 151.21, 150.0, 15, 7, 2020, 58},
      {-26.2, 28.05, 30.0, 21, 3, 1999, 1753},  {-54.8, -68.3, -45.0, 1, 12, 2150, 0},
      {-75.0, 0.0, 0.0, 21, 6, 2001, 0},        {21.42, 39.83, 45.0, 21, 6, 2001, 277},
      {-10.0, -50.0, -45.0, 21, 12, 2001, 0},   {10.0, 100.0, 105.0, 21, 12, 2001, 0},
      {-75.0, 0.0, 0.0, 21, 12, 2001, 0},
  };
  for (const Case& c : kCases) {
    PrayerInputs in = Inputs(c.latitude, c.day, c.month, c.year);
    in.longitude = c.longitude;
    in.refLongitude = c.refLongitude;
    in.height = c.height;
    in.fajrAngle = 15.0;
    in.ishaAngle = 17.0;
    const PrayerDay d = PrayerTimesFor(in, PrayerDay{}).day;

    const double lat = c.latitude * kRad;
    const double dec = SolarDayFor(c.day, c.month, c.year, 1.0).declination;  // the true declination
    const double noon = (c.refLongitude - c.longitude) / 15.0 + 12.0 - in.sun.equationOfTime;
    const double z = std::fabs(lat - dec);
    const struct {
      const char* label;
      double altitudeDegrees;
      std::int16_t marker;
      double time;
      double sign;
    } kEvents[] = {
        {"sunrise", -0.8333 - 0.0347 * std::sqrt(c.height), d.noSunriseSunset, d.sunrise, -1},
        {"maghrib", -0.8333 - 0.0347 * std::sqrt(c.height), d.noSunriseSunset, d.maghrib, +1},
        {"fajr", -15.0, d.noFajr, d.fajr, -1},
        {"isha", -17.0, d.noIsha, d.isha, +1},
        {"asr1", std::atan(1.0 / (1.0 + std::tan(z))) / kRad, d.noAsr1, d.asr1, +1},
        {"asr2", std::atan(1.0 / (2.0 + std::tan(z))) / kRad, d.noAsr2, d.asr2, +1},
    };
    EXPECT_NEAR(d.noon, noon, 1e-12);
    for (const auto& e : kEvents) {
      const double h = HourAngleHours(e.altitudeDegrees * kRad, lat, dec);
      EXPECT_EQ(e.marker, std::isnan(h) ? 1 : 0) << c.latitude << " " << c.month << " " << e.label;
      if (std::isnan(h)) continue;
      EXPECT_NEAR(e.time, noon + e.sign * h, 1e-9) << c.latitude << " " << c.month << " " << e.label;
    }
  }
}

}  // namespace
}  // namespace mwq
