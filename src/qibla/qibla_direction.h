#pragma once

#include <cstdint>
#include <string_view>

#include "constants/constants.h"

namespace mwq {

namespace qibla {

// The Kaaba in radians, and the six-byte real's degree factors the figures shown rely on.
inline constexpr long double kMakkahLatitude = constants::kMakkahLatitudeRadians;
inline constexpr long double kMakkahLongitude = constants::kMakkahLongitudeRadians;
inline constexpr long double kRadiansPerDegree = constants::kRadiansPerDegreeReal48;
inline constexpr long double kDegreesPerRadian = constants::kDegreesPerRadianReal48;

// Closer than this to Makkah in both latitude and longitude (radians, about 1.03 arc
// minutes) the place counts as Makkah itself.
inline constexpr long double kMakkahTolerance = 0.0003L;

inline constexpr long double kNauticalMilesPerDegree = 60.0L;  // one arc minute is one nautical mile
inline constexpr long double kKmPerNauticalMile = 1.852L;      // exact, by definition
inline constexpr long double kStatuteMilesPerNauticalMile = 1.150779L;

inline constexpr long double kFullCircle = 360.0L;  // degrees
inline constexpr long double kHalfCircle = 180.0L;  // degrees

// Decimal year: every month counts 30 days, the year 365.
inline constexpr int kDaysPerMonth = 30;
inline constexpr double kDaysPerYear = 365.0;

}  // namespace qibla

// Written on the screen, then a pause, when the bearing has a zero denominator.
inline constexpr std::string_view kQiblaUnavailableMessage = "Sorry, unable to compute Qibla direction";
inline constexpr int kQiblaUnavailablePauseMs = 3000;

// Places where every direction leads to Makkah, so no bearing means anything:
// the poles (every direction is south, or north) and Makkah's antipode.
enum class EveryDirection { kNo, kNorthPole, kSouthPole, kAntipode };

struct QiblaResult {
  long double direction = 0.0L;            // degrees clockwise from true north, 0..360
  bool unavailable = false;                // no bearing may be shown: at Makkah, or a zero denominator
  std::int32_t distanceNauticalMiles = 0;  // great circle to Makkah, rounded half to even
  std::int32_t distanceKm = 0;
  std::int32_t distanceStatuteMiles = 0;
  // Set at those places (within kMakkahTolerance, as at Makkah itself); the
  // direction is still worked out, but shown as every direction.
  EveryDirection everyDirection = EveryDirection::kNo;
};

struct QiblaOutcome {
  QiblaResult result;
  // The bearing's denominator was exactly zero: the caller writes
  // kQiblaUnavailableMessage and pauses kQiblaUnavailablePauseMs.
  bool zeroDenominator = false;
};

// The Qibla bearing and distance for a place. latitude: degrees, north positive;
// longitude: degrees, east positive. A zero denominator keeps previous.direction.
// A non-finite coordinate gives no bearing (unavailable, previous direction) and
// distances of 0.
QiblaOutcome QiblaFor(double latitude, double longitude, const QiblaResult& previous);

// The date as a year with a fraction, for the magnetic model: year +
// ((month - 1) x 30 + day) / 365, the month term in 16-bit integer arithmetic.
double DecimalYear(std::int16_t day, std::int16_t month, std::int16_t year);

}  // namespace mwq
