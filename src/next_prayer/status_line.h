#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "next_prayer/next_prayer.h"

namespace mwq {

// Hours and minutes, "1:07", "0:00", "25:30": the hours are not wrapped.
std::string TimeLeftText(std::chrono::minutes left);

// One line for i3blocks and the like: "Asr 14:15 in 1:07". `clock` is the
// prayer's time as the place's clock shows it, converted by the caller.
std::string NextPrayerLine(const NextPrayer& next, std::string_view clock);

// The object waybar reads, {"text", "tooltip", "class"} (class the prayer's
// key, "asr", for styling), with the same facts as fields of their own for
// other scripts: "prayer", "time", "instant" (UTC, ISO 8601),
// "minutes_left", "tomorrow", and "place" when one is given.
nlohmann::json NextPrayerJson(const NextPrayer& next, std::string_view clock, std::string_view place);

}  // namespace mwq
