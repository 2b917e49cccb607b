#include "astro/clock_time.h"

#include <cmath>

namespace mwq {

namespace {

constexpr double kMinutesPerHour = 60.0;

// Round to nearest, ties to even, without depending on the FPU rounding mode.
double RoundHalfEven(double x) {
  const double down = std::floor(x);
  const double rest = x - down;
  if (rest < 0.5) return down;
  if (rest > 0.5) return down + 1.0;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

}  // namespace

ClockTime ToClockTime(double hours) {
  const double whole = std::trunc(hours);
  auto minutes = static_cast<std::int16_t>(RoundHalfEven((hours - whole) * kMinutesPerHour));
  auto h = static_cast<std::int16_t>(whole);
  if (minutes == 60) {
    minutes = 0;
    ++h;
  }
  return {h, minutes};
}

}  // namespace mwq
