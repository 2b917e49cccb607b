#pragma once

#include <string>

#include "formats/prepared_day.h"

namespace mwq {

struct CurrentRun;
struct Settings;

// The column heading of the month timetable and its rule of "=", both as wide
// as the columns that the settings select (55 to 78 characters).
struct MonthColumns {
  std::string heading;
  std::string rule;
};
MonthColumns BuildMonthColumns(const Settings& s);

// One day's row as the copy has it, without its line end: the date part and
// the selected cells.
std::string MonthRowText(const CurrentRun& run, const ReportDay& day);

// The row as the screen shows it: without trailing blanks, which only the
// copy keeps; the widest row would otherwise run past column 80 and wrap.
std::string MonthScreenRowText(const CurrentRun& run, const ReportDay& day);

// Pieces of the header, the same on the screen and on the copy:
// "LONDON  51:32N  0:00", "Time zone: +1.0 hrs", and the summer-time days of
// the year as "27/3/1994".
std::string MonthPlaceText(const CurrentRun& run);
std::string TimeZoneText(double refLongitude);

// The run's clock as the month's header names it: its IANA zone where the
// times are on one ("Time zone: Pacific/Auckland"), else its meridian's hours.
std::string RunZoneText(const CurrentRun& run);
std::string SummerStartText(const CurrentRun& run);
std::string SummerEndText(const CurrentRun& run);

}  // namespace mwq
