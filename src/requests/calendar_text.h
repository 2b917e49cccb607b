#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_file/calendar_plugin.h"
#include "language/language.h"

namespace mwq::requests {

// A calendar file made by the calendar plugin, or why not.
struct CalendarText {
  enum class Outcome { kMade, kNoPlugin, kRefused, kFailed } outcome = Outcome::kFailed;
  std::string text;  // the file, or the message
};

// The night's times a calendar adds as events, from a comma list of
// imsak, middle-of-night and last-third, or all; BadParameter naming
// `option` for anything else.
std::array<bool, kNightTimeCount> ParseExtraEvents(std::string_view option, std::string_view text);

// A calendar choice as typed, by the name it is refused by; an empty text is
// one not given.
struct CalendarChoice {
  std::string_view name, text;
};
// The reminder, the events' length and the night's events into `options`,
// each refused (BadParameter) by its own name: the command line's options
// and the server's parameters alike.
void TakeCalendarChoices(CalendarFileOptions& options, CalendarChoice alarm, CalendarChoice duration,
                         CalendarChoice extraEvents);
// The calendar file's words in the language: each prayer's SUMMARY, each
// reminder's text for `alarmMinutes` before it, the calendar's name; none
// (the file's English) for English.
CalendarWords CalendarWordsOf(const Language& language, std::string_view place,
                              std::optional<int> alarmMinutes);

// Loads the plugin when first asked (under `pluginLock` where several
// threads may ask at once) and has it write the file.
CalendarText MakeCalendarText(const CalendarPlace& place, const std::vector<DayInstants>& days,
                              const CalendarFileOptions& options, std::mutex* pluginLock = nullptr);

}  // namespace mwq::requests
