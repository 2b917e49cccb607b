#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace mwq::conventions {

// The times a convention gives, in the order of the day. Both Asr times are
// kept; the school chooses which one is "the" Asr.
enum class Prayer : std::size_t { kFajr, kSunrise, kDhuhr, kAsr, kMaghrib, kIsha };
inline constexpr std::size_t kPrayerCount = 6;

// The names used in adjustments and lists: "fajr" .. "isha".
inline constexpr std::array<std::string_view, kPrayerCount> kPrayerNames = {"fajr", "sunrise", "dhuhr",
                                                                            "asr",  "maghrib", "isha"};

// Minutes added to each time, in Prayer order.
using MinuteAdjustments = std::array<int, kPrayerCount>;

constexpr std::size_t Index(Prayer p) { return static_cast<std::size_t>(p); }

}  // namespace mwq::conventions
