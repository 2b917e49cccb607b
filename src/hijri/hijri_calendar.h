#pragma once

#include <string_view>

namespace mwq {

// The Islamic calendars ICU provides that the program offers.
enum class HijriCalendar {
  kUmmAlQura,  // Saudi Arabia's official calendar (ICU "islamic-umalqura")
  kCivil,      // the tabular calendar of 30-year cycles (ICU "islamic-civil")
};

// Sighting differs by country by up to two days either way.
inline constexpr int kMaxHijriAdjustment = 2;  // days

// "umm-al-qura" or "civil", as written on the command line.
std::string_view HijriCalendarName(HijriCalendar calendar);

// The calendar of that name; std::invalid_argument with a message naming the
// accepted names otherwise.
HijriCalendar ParseHijriCalendar(std::string_view text);

// A whole number of days in -2..2 ("+1" and "-2" allowed);
// std::invalid_argument with a message otherwise.
int ParseHijriAdjustment(std::string_view text);

}  // namespace mwq
