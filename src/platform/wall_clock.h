#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace mwq {

// Sleeps until the wall clock reads `instant`, against the real-time clock
// itself rather than a span measured from now, so a machine that was
// suspended meanwhile wakes at the instant (or at once on resuming after
// it), and a change of the system time is followed. Signals do not cut the
// sleep short. False only when the system refuses the sleep.
bool SleepUntil(std::chrono::system_clock::time_point instant);

// Why the C library's local time is UTC whatever the TZ variable meant: a
// value (`tz`, null when unset) that names no zone file in `zoneFolder` (or
// by its path) and is no POSIX rule such as EST5EDT. Nothing when TZ is
// unset, empty (UTC on purpose) or a zone.
std::optional<std::string> UnusableTimeZoneVariable(const char* tz, const std::filesystem::path& zoneFolder);

}  // namespace mwq
