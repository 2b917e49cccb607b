#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "prayer_instants/prayer_columns.h"

namespace mwq {

inline constexpr std::array<Prayer, kPrayerCount> kAllPrayers = {
    Prayer::kFajr,    Prayer::kSunrise, Prayer::kZuhr,        Prayer::kAsr,
    Prayer::kMaghrib, Prayer::kIsha,    Prayer::kFajrSeventh, Prayer::kIshaSeventh};

// "Fajr", "Sunrise", "Zuhr", "Asr", "Maghrib", "Isha", "Fajr (1/7 night)",
// "Isha (1/7 night)".
std::string_view PrayerName(Prayer prayer);

// The name shown for the prayer on a day of the week: Zuhr is Jumu'ah on a
// Friday; every other name as PrayerName gives it.
std::string_view PrayerNameOn(Prayer prayer, std::chrono::weekday day);

// Lower-case and without spaces ("fajr", ..., "fajr7", "isha7"): for
// identifiers and style classes.
std::string_view PrayerKey(Prayer prayer);

// The night's times a calendar may add to the prayers: Imsak before Fajr,
// and the middle and the start of the last third of the night from Maghrib
// to the next day's Fajr.
enum class NightTime { kImsak, kMiddleOfNight, kLastThird };
inline constexpr std::size_t kNightTimeCount = 3;

struct NightTimeNames {
  NightTime time;
  std::string_view option;  // as --extra-events lists it: "middle-of-night"
  std::string_view name;    // shown to people: "Middle of the night"
  std::string_view key;     // in calendar UIDs, beside the prayers' keys: "midnight"
};

inline constexpr std::array<NightTimeNames, kNightTimeCount> kNightTimes = {{
    {NightTime::kImsak, "imsak", "Imsak", "imsak"},
    {NightTime::kMiddleOfNight, "middle-of-night", "Middle of the night", "midnight"},
    {NightTime::kLastThird, "last-third", "Last third of the night", "lastthird"},
}};

// One civil date's prayer instants in UTC; empty where the prayer does not
// happen that day (polar days and nights) or was not asked for.
struct DayInstants {
  std::chrono::year_month_day date;
  std::array<std::optional<std::chrono::sys_seconds>, kPrayerCount> times{};
  std::array<std::optional<std::chrono::sys_seconds>, kNightTimeCount> night{};  // NightTime order

  std::optional<std::chrono::sys_seconds>& operator[](Prayer p) { return times[static_cast<std::size_t>(p)]; }
  const std::optional<std::chrono::sys_seconds>& operator[](Prayer p) const {
    return times[static_cast<std::size_t>(p)];
  }
};

}  // namespace mwq
