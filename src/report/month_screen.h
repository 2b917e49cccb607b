#pragma once

#include "formats/prepared_day.h"

namespace mwq {

struct Program;

// The eight header lines of the month timetable from the top of a cleared
// screen, then the window of rows 9..25 in which the day rows scroll.
void WriteMonthScreenHeader(Program& p, const ReportDay& day);

// "Press any key to continue..." under the rows so far; ESC sets EscapeFlag.
// Otherwise the prompt is wiped and the cursor is back where it was.
void PauseMonthTable(Program& p);

}  // namespace mwq
