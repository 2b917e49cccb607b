#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "astro/records.h"
#include "runs/timetable.h"

namespace mwq {

struct CurrentRun;

namespace cli {

// What a run produced: its timetable and, where asked for, the copy the
// full-screen program saves for it (CR LF line ends).
struct ReportRun {
  Timetable table;
  std::string copy;
  std::vector<std::size_t> rowEnds;  // where each day's row of the month copy ends, before its CR LF
};

// The days of the query; with `withCopy` their copy too, rendered from the
// timetable's days on the run, which keeps the summer window of the year and
// the month's notes. ZoneTrouble when the database lacks the query's zone.
ReportRun RunDay(CurrentRun& run, const TimetableQuery& query, const Date& date, bool withCopy);
ReportRun RunMonth(CurrentRun& run, const TimetableQuery& query, std::int16_t year, std::int16_t month,
                   bool withCopy);
ReportRun RunYear(CurrentRun& run, const TimetableQuery& query, std::int16_t year);

}  // namespace cli
}  // namespace mwq
