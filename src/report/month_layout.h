#pragma once

#include <string>

#include "report/report_day.h"

namespace mwq {

struct Program;
struct Settings;

// The column heading of the month timetable and its rule of "=", both as wide
// as the columns that the settings select (55 to 78 characters).
struct MonthColumns {
  std::string heading;
  std::string rule;
};
MonthColumns BuildMonthColumns(const Settings& s);

// Where a row goes: the screen and the copy differ only in the text of a last
// column without a time.
enum class RowTarget { kScreen, kCopy };

// One day's row, without its line end: the date part and the selected cells.
std::string MonthRowText(const Program& p, const ReportDay& day, RowTarget target);

}  // namespace mwq
