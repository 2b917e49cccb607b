#pragma once

#include <string_view>

#include "conventions/parsed.h"

namespace mwq::conventions {

// Which shadow makes "the" Asr.
enum class AsrSchool { kStandard, kHanafi };

// How Fajr and Isha are bounded where twilight lasts all night or never
// ends in time: by a portion of the night (sunset to the next sunrise).
enum class HighLatitudeRule { kMiddleOfNight, kSeventhOfNight, kTwilightAngle, kNone };

Parsed<AsrSchool> ParseAsrSchool(std::string_view name);                // "standard", "hanafi"
Parsed<HighLatitudeRule> ParseHighLatitudeRule(std::string_view name);  // "middle-of-night", ...

// The range of an angle given explicitly, degrees below the horizon.
inline constexpr double kMinExplicitAngle = 0.5;
inline constexpr double kMaxExplicitAngle = 30.0;

// An angle typed for Fajr or Isha (which: "fajr", "isha"), checked against
// the range.
Parsed<double> CheckedAngle(std::string_view which, double degrees);

}  // namespace mwq::conventions
