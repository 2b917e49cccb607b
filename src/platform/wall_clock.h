#pragma once

#include <chrono>

namespace mwq {

// Sleeps until the wall clock reads `instant`, against the real-time clock
// itself rather than a span measured from now, so a machine that was
// suspended meanwhile wakes at the instant (or at once on resuming after
// it), and a change of the system time is followed. Signals do not cut the
// sleep short. False only when the system refuses the sleep.
bool SleepUntil(std::chrono::system_clock::time_point instant);

}  // namespace mwq
