#include "astro/math_helpers.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace mwq {

namespace {

// Below this magnitude a value is taken as zero. 1E-4000 is inside the range of
// the x87 80-bit long double; where a type cannot hold it, its smallest
// denormal keeps the intent: only zero itself lies below it.
template <class Real>
constexpr Real ZeroThreshold() {
  if constexpr (sizeof(Real) == sizeof(long double) && LDBL_MIN_10_EXP < -4000) {
    return static_cast<Real>(1E-4000L);
  } else {
    return std::numeric_limits<Real>::denorm_min();
  }
}

template <class Real>
Real SignOfT(Real x) {
  return x >= Real{0} ? Real{1} : Real{-1};
}

template <class Real>
Real ArcCosT(Real x) {
  // Zero would divide by zero (and -0 would give -pi/2): its arc cosine is a right angle.
  if (std::fabs(x) < ZeroThreshold<Real>()) return std::numbers::pi_v<Real> / 2;
  const Real angle = std::atan(std::sqrt(Real{1} - x * x) / x);
  return x < Real{0} ? angle + std::numbers::pi_v<Real> : angle;
}

template <class Real>
Real SafeTanT(Real x) {
  const Real s = std::sin(x);
  const Real c = std::cos(x);
  // A zero cosine: the tangent's pole, answered with the largest finite value.
  if (std::fabs(c) < ZeroThreshold<Real>()) return std::numeric_limits<Real>::max() * SignOfT(s) * SignOfT(c);
  return s / c;
}

}  // namespace

long double SignOf(long double x) { return SignOfT(x); }
double SignOf(double x) { return SignOfT(x); }
long double ArcCos(long double x) { return ArcCosT(x); }
double ArcCos(double x) { return ArcCosT(x); }
long double SafeTan(long double x) { return SafeTanT(x); }
double SafeTan(double x) { return SafeTanT(x); }

double RoundHalfEven(double x) {
  // From 2^52 on every double is whole; NaN, the infinities and zeros of
  // either sign come back as they are.
  if (!(std::fabs(x) < 0x1p52) || x == 0.0) return x;
  // The floor through a truncating conversion: exact here, and much quicker
  // than a call of std::floor, which the map does four times a point.
  const auto truncated = static_cast<std::int64_t>(x);
  double down = static_cast<double>(truncated);
  if (down > x) down -= 1.0;
  const double rest = x - down;
  if (rest < 0.5) return down;
  if (rest > 0.5) return down + 1.0;
  return static_cast<std::int64_t>(down) % 2 == 0 ? down : down + 1.0;
}

}  // namespace mwq
