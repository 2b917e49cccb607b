#include "prayer_instants/prayer_instants.h"

namespace mwq {
namespace {

struct Names {
  std::string_view name, key;
};
constexpr std::array<Names, kPrayerCount> kNames = {{{"Fajr", "fajr"},
                                                     {"Sunrise", "sunrise"},
                                                     {"Zuhr", "zuhr"},
                                                     {"Asr", "asr"},
                                                     {"Maghrib", "maghrib"},
                                                     {"Isha", "isha"},
                                                     {"Fajr (1/7 night)", "fajr7"},
                                                     {"Isha (1/7 night)", "isha7"}}};

}  // namespace

std::string_view PrayerName(Prayer prayer) { return kNames[static_cast<std::size_t>(prayer)].name; }
std::string_view PrayerKey(Prayer prayer) { return kNames[static_cast<std::size_t>(prayer)].key; }

}  // namespace mwq
