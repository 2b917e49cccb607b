#include "next_prayer/status_line.h"

#include <cstdio>

#include "prayer_instants/utc_text.h"

namespace mwq {
std::string TimeLeftText(std::chrono::minutes left) {
  const long long total = left.count() < 0 ? 0 : left.count();
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
  return text;
}

std::string NextPrayerLine(const NextPrayer& next, std::string_view clock) {
  return std::string(PrayerNameOn(next.prayer, next.weekday)) + " " + std::string(clock) + " in " +
         TimeLeftText(next.left);
}

nlohmann::json NextPrayerJson(const NextPrayer& next, std::string_view clock, std::string_view place) {
  const std::string name(PrayerNameOn(next.prayer, next.weekday));
  std::string tooltip = place.empty() ? "" : std::string(place) + ": ";
  tooltip += name + " at " + std::string(clock) + (next.tomorrow ? " tomorrow" : "") + ", in " +
             TimeLeftText(next.left);
  nlohmann::json json = {{"text", NextPrayerLine(next, clock)},
                         {"tooltip", tooltip},
                         {"class", std::string(PrayerKey(next.prayer))},
                         {"prayer", name},
                         {"time", std::string(clock)},
                         {"instant", UtcText(next.instant)},
                         {"minutes_left", next.left.count()},
                         {"tomorrow", next.tomorrow}};
  if (!place.empty()) json["place"] = std::string(place);
  return json;
}

}  // namespace mwq
