#include "requests/calendar_text.h"

#include <string_view>

#include "platform/plugin_library.h"
#include "requests/bad_parameter.h"
#include "requests/value_text.h"

namespace mwq::requests {

std::array<bool, kNightTimeCount> ParseExtraEvents(std::string_view option, std::string_view text) {
  std::array<bool, kNightTimeCount> asked{};
  std::string names;
  for (const NightTimeNames& night : kNightTimes)
    names += std::string(names.empty() ? "" : ", ") + std::string(night.option);
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    const std::string_view item =
        text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    bool known = item == "all";
    if (known) asked.fill(true);
    for (const NightTimeNames& night : kNightTimes) {
      if (item != night.option) continue;
      asked[static_cast<std::size_t>(night.time)] = true;
      known = true;
    }
    if (!known)
      throw BadParameter(std::string(option), std::string(option) + ": \"" + std::string(item) +
                                                  "\" is none of " + names + " or all");
    if (comma == std::string_view::npos) return asked;
    at = comma + 1;
  }
}

void TakeCalendarChoices(CalendarFileOptions& options, CalendarChoice alarm, CalendarChoice duration,
                         CalendarChoice extraEvents) {
  if (!alarm.text.empty())
    options.alarmMinutes = ParseWholeNumber(alarm.name, alarm.text, 0, kMaxAlarmMinutes);
  if (!duration.text.empty())
    options.durationMinutes = ParseWholeNumber(duration.name, duration.text, 0, kMaxAlarmMinutes);
  if (!extraEvents.text.empty()) options.nightTimes = ParseExtraEvents(extraEvents.name, extraEvents.text);
}

CalendarWords CalendarWordsOf(const Language& language, std::string_view place,
                              std::optional<int> alarmMinutes) {
  CalendarWords words;
  if (language.IsEnglish()) return words;
  const auto reminder = [&](std::string_view name) {
    if (!alarmMinutes) return std::string();
    if (*alarmMinutes == 0) return language.Format("%s now", {name});
    return language.Format("%1$s in %2$s minutes", {name, language.Digits(std::to_string(*alarmMinutes))});
  };
  for (const Prayer prayer : kAllPrayers) {
    const std::size_t i = static_cast<std::size_t>(prayer);
    words.names[i] = language.Text(PrayerName(prayer));
    words.reminders[i] = reminder(words.names[i]);
  }
  words.jumuah = language.Text("Jumu'ah");
  words.jumuahReminder = reminder(words.jumuah);
  for (const NightTimeNames& night : kNightTimes) {
    const std::size_t i = static_cast<std::size_t>(night.time);
    words.nightNames[i] = language.Text(night.name);
    words.nightReminders[i] = reminder(words.nightNames[i]);
  }
  words.title = language.Format("Prayer times, %s", {place});
  return words;
}

CalendarText MakeCalendarText(const CalendarPlace& place, const std::vector<DayInstants>& days,
                              const CalendarFileOptions& options, std::mutex* pluginLock) {
  CalendarText out;
  CalendarFileEntry* make = nullptr;
  {
    std::unique_lock<std::mutex> lock;
    if (pluginLock) lock = std::unique_lock<std::mutex>(*pluginLock);
    make = PluginFunction<CalendarFileEntry>(ProgramPluginFolders(), kCalendarPlugin, kCalendarFileSymbol,
                                             out.text);
  }
  if (make == nullptr) {
    out.outcome = CalendarText::Outcome::kNoPlugin;
    return out;
  }
  switch (make(&place, &days, &options, &out.text)) {
    case kCalendarFileMade:
      out.outcome = CalendarText::Outcome::kMade;
      break;
    case kCalendarFileRefused:
      out.outcome = CalendarText::Outcome::kRefused;
      break;
    default:
      out.outcome = CalendarText::Outcome::kFailed;
  }
  return out;
}

}  // namespace mwq::requests
