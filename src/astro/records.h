#pragma once

#include <cstdint>
#include <string>

namespace mwq {

// The observer's location; the same fields and meanings as an atlas town.
struct Place {
  std::string name;             // up to 15 characters
  double latitude = 0.0;        // degrees, north positive
  double longitude = 0.0;       // degrees, east positive
  double refLongitude = 0.0;    // degrees east positive: the time zone's meridian (zone hours x 15)
  std::int16_t height = 0;      // metres above sea level, 0..9999
  std::int16_t summerTime = 0;  // 1 = observes summer time
};

// The date of the current calculation.
struct Date {
  std::int16_t day = 1;
  std::int16_t month = 1;
  std::int16_t year = 1994;   // also the settings' default year
  std::int16_t leapYear = 0;  // set when a year is entered
};

// The sun on one date, at 0 h.
struct SolarDay {
  double declination = 0.0;     // radians; negated for a southern place
  double equationOfTime = 0.0;  // hours, positive when the sun transits before 12:00 mean time
};

// One day's times in decimal hours of local clock time, summer hour included,
// never reduced modulo 24. A time whose marker is 1 has no solution that day
// and its field is stale.
struct PrayerDay {
  double noon = 0.0;  // Zawal
  double fajr = 0.0;
  double sunrise = 0.0;
  double asr1 = 0.0;
  double asr2 = 0.0;
  double maghrib = 0.0;
  double isha = 0.0;
  double isha7 = 0.0;
  double fajr7 = 0.0;
  std::int16_t noSunriseSunset = 0;
  std::int16_t noFajr = 0;
  std::int16_t noIsha = 0;
  std::int16_t noAsr1 = 0;
  std::int16_t noAsr2 = 0;
};

}  // namespace mwq
