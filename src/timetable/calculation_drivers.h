#pragma once

namespace mwq {

struct Program;

// Main-menu choice 1: prayer times for one day.
void CalculateDay(Program& p);

// Main-menu choice 2: the timetable of a month.
void CalculateMonth(Program& p);

}  // namespace mwq
