#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "language/language.h"
#include "next_prayer/next_prayer.h"

namespace mwq {

// Hours and minutes, "1:07", "0:00", "25:30": the hours are not wrapped.
std::string TimeLeftText(std::chrono::minutes left);

// One line for i3blocks and the like: "Asr 14:15 in 1:07", in the language
// (its digits, the time isolated in a right-to-left one). `clock` is the
// prayer's time as the place's clock shows it, converted by the caller.
std::string NextPrayerLine(const NextPrayer& next, std::string_view clock, const Language& language = {});

// The object waybar reads, {"text", "tooltip", "class"} (class the prayer's
// key, "asr", for styling), with the same facts as fields of their own for
// other scripts: "prayer" (the English name), "name" (the language's),
// "time", "instant" (UTC, ISO 8601), "minutes_left", "tomorrow", and "place"
// when one is given. Text and tooltip are in the language; the rest never
// changes with it.
nlohmann::json NextPrayerJson(const NextPrayer& next, std::string_view clock, std::string_view place,
                              const Language& language = {});

}  // namespace mwq
