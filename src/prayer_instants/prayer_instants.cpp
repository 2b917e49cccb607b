#include "prayer_instants/prayer_instants.h"

namespace mwq {

std::string_view PrayerName(Prayer prayer) { return ColumnOf(prayer).name; }
std::string_view PrayerKey(Prayer prayer) { return ColumnOf(prayer).prayerKey; }

}  // namespace mwq
