#pragma once

#include <string>
#include <string_view>

#include "conventions/parsed.h"

namespace mwq::conventions {

// Which shadow makes "the" Asr.
enum class AsrSchool { kStandard, kHanafi };

// How Fajr and Isha are bounded where twilight lasts all night or never
// ends in time: by a portion of the night (sunset to the next sunrise).
enum class HighLatitudeRule { kMiddleOfNight, kSeventhOfNight, kTwilightAngle, kNone };

// What stands in for a time that does not happen at all, the polar days'
// sunrise and sunset too: the times of the nearest date on which they
// happen, or those at the reference latitude on the same longitude.
enum class PolarRule { kNone, kNearestDay, kNearestLatitude };

// The reference latitude of the nearest-latitude rule: degrees, either
// hemisphere (the place's own sign is taken).
inline constexpr double kDefaultNearestLatitude = 45.0;
inline constexpr double kMinNearestLatitude = 30.0;
inline constexpr double kMaxNearestLatitude = 60.0;

// The choice of --high-latitude: a bound by the night, or a polar rule
// (which leaves the angles unbounded where they are reached).
struct HighLatitude {
  HighLatitudeRule rule = HighLatitudeRule::kMiddleOfNight;
  PolarRule polar = PolarRule::kNone;
  double nearestLatitude = kDefaultNearestLatitude;  // for kNearestLatitude
};

Parsed<AsrSchool> ParseAsrSchool(std::string_view name);  // "standard", "hanafi"

// A rule's name ("middle-of-night", ..., "nearest-day", "nearest-latitude"),
// or "nearest-latitude=48.5" with its latitude (30-60 degrees); or a bound
// and a polar rule, "middle-of-night+nearest-day": Fajr and Isha bounded by
// the night, and what still does not happen (the polar days' sunrise and
// sunset) from the polar rule.
Parsed<HighLatitude> ParseHighLatitude(std::string_view text);

// The name it is typed with: "nearest-latitude=48.5" where the latitude is
// not the default.
std::string HighLatitudeName(const HighLatitude& choice);

// Imsak, minutes before Fajr.
inline constexpr int kDefaultImsakMinutes = 10;
inline constexpr int kMaxImsakMinutes = 60;

// The range of an angle given explicitly, degrees below the horizon.
inline constexpr double kMinExplicitAngle = 0.5;
inline constexpr double kMaxExplicitAngle = 30.0;

// An angle typed for Fajr or Isha (which: "fajr", "isha"), checked against
// the range.
Parsed<double> CheckedAngle(std::string_view which, double degrees);

}  // namespace mwq::conventions
