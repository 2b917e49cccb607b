#pragma once

#include <chrono>
#include <optional>

#include "prayer_instants/prayer_instants.h"

namespace mwq {

struct NextPrayer {
  Prayer prayer = Prayer::kFajr;
  std::chrono::sys_seconds instant;  // UTC
  std::chrono::minutes left{0};      // until the instant, rounded up to a whole minute
  bool tomorrow = false;             // taken from tomorrow's times
  // The weekday of its date on the place's clock: Zuhr on a Friday is named Jumu'ah.
  std::chrono::weekday weekday{};
};

// The first time after `now` (UTC) among today's and tomorrow's: after Isha
// it is tomorrow's Fajr, and a time that does not happen (a polar day) is
// passed over for the next that does. A time equal to `now` counts as begun,
// so a reminder that wakes on the second names the one after it. Nothing
// when neither day has a time left.
std::optional<NextPrayer> FindNextPrayer(const DayInstants& today, const DayInstants& tomorrow,
                                         std::chrono::sys_seconds now);

}  // namespace mwq
