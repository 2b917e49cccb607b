#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace mwq {

// The shared guarded helpers, in extended precision (long double) and in
// double for the per-day computations, where speed counts and the guards
// never come into play. Both precisions follow the same rules.

// +1 when x is 0 or more, -1 otherwise.
long double SignOf(long double x);
double SignOf(double x);

// Arc cosine in radians, principal value 0..pi, as arctan(sqrt(1 - x^2) / x),
// plus pi for x < 0; pi/2 for zero. Callers pass |x| <= 1.
long double ArcCos(long double x);
double ArcCos(double x);

// sin x / cos x, guarded: where cos x is zero the result is the largest finite
// value of the type with the sign of sin x times that of cos x.
long double SafeTan(long double x);
double SafeTan(double x);

// Rounds to the nearest whole number, exact halves to the even one, whatever
// the FPU rounding mode: how the reports round minutes.
double RoundHalfEven(double x);

// x truncated toward zero into an integer type, saturating at the type's
// limits; NaN gives 0. A damaged file can hold any real, and a plain cast of
// one out of range is undefined.
template <std::integral Int>
Int SaturatingCast(double x) {
  if (std::isnan(x)) return 0;
  if (x <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (x >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(x);
}

}  // namespace mwq
