#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "astro/records.h"

namespace mwq {

// What one day's prayer times depend on.
struct PrayerInputs {
  double latitude = 0.0;        // radians, north positive (only its magnitude is used)
  double longitude = 0.0;       // degrees, east positive
  double refLongitude = 0.0;    // degrees, east positive: the time zone's meridian
  std::int16_t height = 0;      // metres above sea level, 0..9999
  std::int16_t summerHour = 0;  // 0 or 1, hours added to every time
  SolarDay sun;                 // declination already negated for a southern place
  double fajrAngle = 18.0;      // degrees of sun depression
  double ishaAngle = 18.0;
};

// The messages for events without a solution, in the order they are evaluated.
inline constexpr std::string_view kNoSunriseSunsetMessage =
    "Sorry, extreme latitude: unable to calculate sunrise and sunset/Maghrib!";
inline constexpr std::string_view kNoFajrMessage = "Sorry, extreme latitude: unable to calculate Fajr!";
inline constexpr std::string_view kNoIshaMessage = "Sorry, extreme latitude: unable to calculate Isha!";
inline constexpr std::string_view kNoAsr1Message =
    "Sorry, extreme latitude: unable to calculate Asr1 (Shafi)!";
inline constexpr std::string_view kNoAsr2Message =
    "Sorry, extreme latitude: unable to calculate Asr2 (Hanifi)!";

struct PrayerResult {
  PrayerDay day;
  std::vector<std::string_view> messages;  // one per failed event, in event order
};

// One day's times. A failed event sets its marker and keeps the field of
// `previous` (stale), as the reports expect.
PrayerResult PrayerTimesFor(const PrayerInputs& in, const PrayerDay& previous);

}  // namespace mwq
