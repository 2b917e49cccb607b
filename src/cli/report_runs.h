#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/clock_time.h"
#include "astro/records.h"
#include "hijri/hijri_date.h"
#include "prayer_instants/prayer_instants.h"

namespace mwq {

struct CurrentRun;

namespace cli {

// The nine times of a day in the order the machine formats give them.
inline constexpr std::array<std::string_view, 9> kTimeNames = {
    "fajr", "sunrise", "zawal", "asr1", "asr2", "maghrib", "isha", "fajr_1_7", "isha_1_7"};

// One computed day for CSV and JSON: clock times with the summer hour
// applied, nothing where the time has no solution.
struct DayTimes {
  Date date;
  std::string weekday;  // "Sat", as the copies have it
  bool summerHour = false;
  std::array<std::optional<ClockTime>, kTimeNames.size()> times;
  // Each time as minutes from the date's midnight (24 h or more on the next
  // day's date) and the offset from UTC of the clock it is shown on.
  std::array<long, kTimeNames.size()> minutes{};
  std::array<std::chrono::seconds, kTimeNames.size()> offsets{};
  std::optional<HijriDate> hijri;  // set by the command line from its options
};

// What a run produced: the copy (CR LF line ends, as saved) and its days.
struct ReportRun {
  std::string copy;
  std::vector<DayTimes> days;
  std::vector<DayInstants> instants;  // the same days' times in UTC
  std::vector<std::size_t> rowEnds;   // where each day's row of the month copy ends, before its CR LF
};

// The place and settings are set on run; these compute the days and render
// the copy the full-screen program saves for them, on the run's zone's clock
// when it has one (ZoneTrouble when the database lacks it). The run keeps the summer
// window of the year and the month's notes.
ReportRun RunDay(CurrentRun& run, const Date& date);
ReportRun RunMonth(CurrentRun& run, std::int16_t year, std::int16_t month);
// Every day of the year; the copy is left empty.
ReportRun RunYear(CurrentRun& run, std::int16_t year);

}  // namespace cli
}  // namespace mwq
