#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/prepared_day.h"

namespace mwq {

struct CurrentRun;

// "Start of prayer times at LONDON on Sat 1 January 1994 :-"
std::string DayHeadingLine(const CurrentRun& run, const ReportDay& day);

// The labelled prayer lines that the settings select, "??:??" where a time has
// no solution: the same on the screen and on the copy.
std::vector<std::string> DayPrayerLines(const CurrentRun& run, const ReportTimes& times);

// The lines from the heading to the closing rule as the screen shows them
// (the screen's first empty line and the copy's footer left out).
std::vector<std::string> DayScreenLines(const CurrentRun& run, const ReportDay& day);

// Every line of the printed or saved copy of the day, without line ends.
std::vector<std::string> DayCopyLines(const CurrentRun& run, const ReportDay& day);

}  // namespace mwq
