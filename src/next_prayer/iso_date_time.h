#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace mwq {

// A date and time as written in ISO 8601, with the offset from UTC when the
// text gives one.
struct IsoDateTime {
  std::chrono::local_seconds clock;            // as written, fractions of a second dropped
  std::optional<std::chrono::minutes> offset;  // east of UTC positive; "Z" is 0
};

// "2026-02-18T14:15", "2026-02-18T14:15:30", "2026-02-18 14:15:30.5",
// "2026-02-18T14:15Z", "...+03:00", "...+0300", "...-05". The date must
// exist, hours 0..23, minutes and seconds 0..59, an offset under 24 hours.
// std::invalid_argument naming the text and the expected form otherwise.
IsoDateTime ParseIsoDateTime(std::string_view text);

// The instant meant. A text without an offset is a clock time at the
// place: the caller gives the place's offset for it (its zone's at that
// time), as `offsetWhenNone`.
std::chrono::sys_seconds InstantOf(const IsoDateTime& time, std::chrono::minutes offsetWhenNone);

}  // namespace mwq
