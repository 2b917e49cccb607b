#include "astro/clock_time.h"

#include <cmath>

#include "astro/math_helpers.h"

namespace mwq {

namespace {

constexpr double kMinutesPerHour = 60.0;

}  // namespace

ClockTime ToClockTime(double hours) {
  const double whole = std::trunc(hours);
  auto minutes = SaturatingCast<std::int16_t>(RoundHalfEven((hours - whole) * kMinutesPerHour));
  auto h = SaturatingCast<std::int16_t>(whole);
  if (minutes == 60 && h < INT16_MAX) {
    minutes = 0;
    ++h;
  }
  return {h, minutes};
}

}  // namespace mwq
