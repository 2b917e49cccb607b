#include <gtest/gtest.h>

#include <numbers>

#include "astro/clock_time.h"
#include "astro/prayer_times.h"
#include "astro/solar_day.h"
#include "zones/zone_clock.h"

namespace mwq {
namespace {

using namespace std::chrono;

PrayerDay ModelDay(double latitude, double longitude, double refLongitude, std::int16_t summerHour,
                   year_month_day day) {
  PrayerInputs in;
  in.latitude = latitude * std::numbers::pi / 180.0;
  in.longitude = longitude;
  in.refLongitude = refLongitude;
  in.summerHour = summerHour;
  in.sun = SolarDayFor(static_cast<std::int16_t>(static_cast<unsigned>(day.day())),
                       static_cast<std::int16_t>(static_cast<unsigned>(day.month())),
                       static_cast<std::int16_t>(static_cast<int>(day.year())), latitude);
  return PrayerTimesFor(in, PrayerDay{}).day;
}

// The model's own times for the same offset: computed on the zone's standard
// clock and shown on its clock, New York's times on the day it goes forward
// (every one after 02:00) are the model's with the summer hour, Delhi's the
// model's unchanged.
TEST(ZoneClockAndModel, TimesAreTheModelsForTheOffsetInForce) {
  struct Case {
    const char* zone;
    double latitude, longitude;
    minutes standard;
    std::int16_t summerHour;  // of the model that must agree
  } cases[] = {
      {"America/New_York", 40.71, -74.01, -5h, 1},
      {"Asia/Kolkata", 28.61, 77.21, 5h + 30min, 0},
      {"Australia/Sydney", -33.87, 151.2, 10h, 1},
  };
  const year_month_day days[] = {2026y / 3 / 8, 2026y / 3 / 8, 2026y / 12 / 21};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const double ref = ReferenceMeridian(c.standard);
    const PrayerDay standard = ModelDay(c.latitude, c.longitude, ref, 0, days[i]);
    const PrayerDay expected = ModelDay(c.latitude, c.longitude, ref, c.summerHour, days[i]);
    const TimeZone zone = TimeZone::Named(c.zone);
    const std::pair<double, double> times[] = {
        {standard.fajr, expected.fajr}, {standard.sunrise, expected.sunrise}, {standard.noon, expected.noon},
        {standard.asr1, expected.asr1}, {standard.maghrib, expected.maghrib}, {standard.isha, expected.isha}};
    for (const auto& [computed, model] : times) {
      const ZoneClockTime t = ToZoneClock(zone, days[i], computed, c.standard);
      EXPECT_EQ(ToClockTime(t.hours), ToClockTime(model)) << c.zone << " " << computed;
      EXPECT_EQ(t.offset, c.standard + hours(c.summerHour)) << c.zone;
    }
  }
}

}  // namespace
}  // namespace mwq
