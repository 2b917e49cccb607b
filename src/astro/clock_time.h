#pragma once

#include <cstdint>

namespace mwq {

// A time of day prepared for display.
struct ClockTime {
  std::int16_t hours = 0;
  std::int16_t minutes = 0;
  bool operator==(const ClockTime&) const = default;
};

// Decimal hours to hours and minutes as every report shows them: the hours
// truncated toward zero, the minutes rounded to the nearest (exact halves to
// even), 60 minutes carried into the hour. No reduction modulo 24.
ClockTime ToClockTime(double hours);

}  // namespace mwq
