#include "qibla/qibla_direction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "astro/math_helpers.h"

namespace mwq {

using namespace qibla;

namespace {

// Rounded half to even, then held in an int32: out-of-range values saturate and
// NaN gives 0, so no conversion is ever undefined.
std::int32_t RoundToInt32(long double x) {
  if (std::isnan(x)) return 0;
  const double r = RoundHalfEven(static_cast<double>(x));
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  if (r <= kLow) return std::numeric_limits<std::int32_t>::min();
  if (r >= kHigh) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

// Initial great-circle bearing as atan2(num, den) brought into 0..360 degrees.
long double BearingDegrees(long double num, long double den) {
  long double q = std::atan(num / den) * kDegreesPerRadian;
  if (den < 0.0L) {
    q += kHalfCircle;
  } else if (num < 0.0L) {
    q += kFullCircle;
  }
  if (q < 0.0L) q += kFullCircle;
  if (q > kFullCircle) q -= kFullCircle;
  return q;
}

// Great-circle distance in nautical miles (one per arc minute).
long double DistanceNauticalMiles(long double phi, double longitude) {
  // The longitude difference is taken again through degrees: the distances shown rely on it.
  const long double dLambda = (kMakkahLongitude * kDegreesPerRadian - longitude) * kRadiansPerDegree;
  const long double c = std::sin(phi) * std::sin(kMakkahLatitude) +
                        std::cos(phi) * std::cos(kMakkahLatitude) * std::cos(dLambda);
  // At Makkah and at its antipode rounding can carry c a hair past +-1.
  const long double d = ArcCos(std::clamp(c, -1.0L, 1.0L));
  return d * kDegreesPerRadian * kNauticalMilesPerDegree;
}

// Longitudes differ by less than the tolerance, across the date line too.
bool SameMeridian(long double a, long double b) {
  const long double d = std::remainder(a - b, 2.0L * std::numbers::pi_v<long double>);
  return std::fabs(d) < kMakkahTolerance;
}

EveryDirection EveryDirectionAt(long double phi, long double lambda) {
  constexpr long double kQuarterTurn = std::numbers::pi_v<long double> / 2.0L;
  if (std::fabs(phi - kQuarterTurn) < kMakkahTolerance) return EveryDirection::kNorthPole;
  if (std::fabs(phi + kQuarterTurn) < kMakkahTolerance) return EveryDirection::kSouthPole;
  if (std::fabs(phi + kMakkahLatitude) < kMakkahTolerance &&
      SameMeridian(lambda, kMakkahLongitude + std::numbers::pi_v<long double>))
    return EveryDirection::kAntipode;
  return EveryDirection::kNo;
}

void SetDistances(QiblaResult& r, long double nauticalMiles) {
  // Each unit is rounded from the exact figure, not from another rounded one.
  r.distanceNauticalMiles = RoundToInt32(nauticalMiles);
  r.distanceKm = RoundToInt32(nauticalMiles * kKmPerNauticalMile);
  r.distanceStatuteMiles = RoundToInt32(nauticalMiles * kStatuteMilesPerNauticalMile);
}

}  // namespace

QiblaOutcome QiblaFor(double latitude, double longitude, const QiblaResult& previous) {
  QiblaOutcome out{previous, false};
  QiblaResult& r = out.result;
  r.unavailable = false;
  r.everyDirection = EveryDirection::kNo;
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
    // No place at all: nothing to show, and no NaN reaches the distances.
    r.unavailable = true;
    SetDistances(r, 0.0L);
    return out;
  }

  const long double phi = latitude * kRadiansPerDegree;
  const long double lambda = longitude * kRadiansPerDegree;
  const long double dLambda = kMakkahLongitude - lambda;
  r.everyDirection = EveryDirectionAt(phi, lambda);
  if (std::fabs(phi - kMakkahLatitude) < kMakkahTolerance && std::fabs(dLambda) < kMakkahTolerance) {
    r.unavailable = true;  // at Makkah: the distance is still worked out
  }

  const long double den = std::cos(phi) * SafeTan(kMakkahLatitude) - std::sin(phi) * std::cos(dLambda);
  const long double num = std::sin(dLambda);
  if (den == 0.0L) {
    // The bearing's quotient has no value here: the direction of the last request stays.
    r.unavailable = true;
    out.zeroDenominator = true;
  } else {
    r.direction = BearingDegrees(num, den);
  }

  SetDistances(r, DistanceNauticalMiles(phi, longitude));
  return out;
}

double DecimalYear(std::int16_t day, std::int16_t month, std::int16_t year) {
  // The month term is 16-bit arithmetic and wraps as such for absurd months.
  const auto days = static_cast<std::int16_t>((month - 1) * kDaysPerMonth + day);
  return year + days / kDaysPerYear;
}

}  // namespace mwq
