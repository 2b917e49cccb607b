#pragma once

#include <cstdint>

#include "program/program.h"

namespace mwq {

// The output of a computed day (p.PrayerDay): the one-day report (dayIndex
// and daysInMonth 0), or for a month the row of day dayIndex (1..n) of the
// month timetable of daysInMonth days. The first call of a report asks where
// the copy goes; ESC there sets EscapeFlag and nothing is written. A month
// driver that stops before day n calls CloseReportOutput (report_output.h)
// so the rows written so far are kept.
void ReportPrayerDay(Program& p, RunKind kind, std::int16_t dayIndex, std::int16_t daysInMonth);

}  // namespace mwq
