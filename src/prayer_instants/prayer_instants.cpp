#include "prayer_instants/prayer_instants.h"

namespace mwq {

std::string_view PrayerName(Prayer prayer) { return ColumnOf(prayer).name; }
std::string_view PrayerNameOn(Prayer prayer, std::chrono::weekday day) {
  return prayer == Prayer::kZuhr && day == std::chrono::Friday ? "Jumu'ah" : PrayerName(prayer);
}

std::string_view PrayerKey(Prayer prayer) { return ColumnOf(prayer).prayerKey; }

}  // namespace mwq
