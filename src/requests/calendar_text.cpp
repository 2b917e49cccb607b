#include "requests/calendar_text.h"

#include "platform/plugin_library.h"

namespace mwq::requests {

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
