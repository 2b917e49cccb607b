#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "calendar_file/calendar_place.h"
#include "prayer_instants/prayer_instants.h"

namespace mwq {

inline constexpr int kMaxAlarmMinutes = 24 * 60;  // a reminder at most a day ahead

// The words of a calendar file in the user's language, each finished by the
// caller; an empty one is the English the file has always had.
struct CalendarWords {
  std::array<std::string, kPrayerCount> names;      // SUMMARY: "İkindi"
  std::string jumuah;                               // SUMMARY of Zuhr on a Friday
  std::array<std::string, kPrayerCount> reminders;  // the reminder's DESCRIPTION: "İkindi 10 dakika sonra"
  std::string jumuahReminder;
  std::array<std::string, kNightTimeCount> nightNames;  // of the night's times asked for as events
  std::array<std::string, kNightTimeCount> nightReminders;
  std::string title;  // X-WR-CALNAME: "Namaz vakitleri, İstanbul"
};

struct CalendarFileOptions {
  std::string zone;                 // IANA name ("Europe/London") for clock times and a VTIMEZONE; empty: UTC
  std::optional<int> alarmMinutes;  // a reminder this many minutes before each time, 0..kMaxAlarmMinutes
  std::chrono::sys_seconds stamp;   // when the file is made (DTSTAMP), UTC
  int durationMinutes = 0;          // each event's length; 0: an instant, as RFC 5545 reads a DTSTART alone
  std::array<bool, kNightTimeCount> nightTimes{};  // which of the night's times are events too
  CalendarWords words = {};
};

// An iCalendar text (RFC 5545) with one event per time present in `days`
// (and per night time asked for): SUMMARY the prayer, LOCATION the place, a
// stable UID (see EventUid), Sunrise and the night's times marked free, CR LF line ends and lines folded at
// 75 octets. std::invalid_argument for an unknown zone, an alarm out of range or a position off the globe.
std::string CalendarFileText(const CalendarPlace& place, const std::vector<DayInstants>& days,
                             const CalendarFileOptions& options);

}  // namespace mwq
