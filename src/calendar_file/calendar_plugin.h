#pragma once

#include <string>
#include <vector>

#include "calendar_file/calendar_file.h"

namespace mwq {

// What the calendar plugin's entry point, mwq_calendar_file_text, returns; on
// the last two the text is the message.
inline constexpr int kCalendarFileMade = 0;
inline constexpr int kCalendarFileRefused = 1;  // CalendarFileText's std::invalid_argument
inline constexpr int kCalendarFileFailed = 2;   // anything else

using CalendarFileEntry = int(const CalendarPlace*, const std::vector<DayInstants>*,
                              const CalendarFileOptions*, std::string*);

inline constexpr const char* kCalendarPlugin = "calendar";
inline constexpr const char* kCalendarFileSymbol = "mwq_calendar_file_text";

}  // namespace mwq
