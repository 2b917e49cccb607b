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

std::string NextPrayerLine(const NextPrayer& next, std::string_view clock, const Language& language) {
  return language.Format("%1$s %2$s in %3$s", {language.PrayerName(next.prayer, next.weekday),
                                               language.Isolated(language.Digits(clock)),
                                               language.Isolated(language.Digits(TimeLeftText(next.left)))});
}

nlohmann::json NextPrayerJson(const NextPrayer& next, std::string_view clock, std::string_view place,
                              const Language& language) {
  const std::string name(PrayerNameOn(next.prayer, next.weekday));
  const std::string_view shown = language.PrayerName(next.prayer, next.weekday);
  const std::string time = language.Isolated(language.Digits(clock));
  const std::string left = language.Isolated(language.Digits(TimeLeftText(next.left)));
  std::string tooltip = place.empty() ? "" : language.Format("%s: ", {language.IsolatedName(place)});
  tooltip += next.tomorrow ? language.Format("%1$s at %2$s tomorrow, in %3$s", {shown, time, left})
                           : language.Format("%1$s at %2$s, in %3$s", {shown, time, left});
  nlohmann::json json = {{"text", NextPrayerLine(next, clock, language)},
                         {"tooltip", tooltip},
                         {"class", std::string(PrayerKey(next.prayer))},
                         {"prayer", name},
                         {"name", std::string(shown)},
                         {"time", std::string(clock)},
                         {"instant", UtcText(next.instant)},
                         {"minutes_left", next.left.count()},
                         {"tomorrow", next.tomorrow}};
  if (!place.empty()) json["place"] = std::string(place);
  return json;
}

}  // namespace mwq
