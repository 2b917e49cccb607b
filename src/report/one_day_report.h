#pragma once

#include <string>
#include <vector>

#include "report/prepared_day.h"

namespace mwq {

struct Program;
struct CurrentRun;
struct ReportCopy;

// "Start of prayer times at LONDON on Sat 1 January 1994 :-"
std::string DayHeadingLine(const CurrentRun& run, const ReportDay& day);

// The labelled prayer lines that the settings select, "??:??" where a time has
// no solution: the same on the screen and on the copy.
std::vector<std::string> DayPrayerLines(const CurrentRun& run, const ReportTimes& times);

// The day report on the text screen, from the top of the current window.
void WriteDayScreenReport(Program& p, const ReportDay& day);

// The printed or saved copy of the day report to p.OutputTarget; no copy when
// it cannot be opened.
void WriteDayCopy(Program& p, const ReportDay& day);

// The lines of that copy to the copy already open on copy.ReportOutput,
// which stays open: the command line collects them for standard output.
void WriteDayCopyLines(const CurrentRun& run, ReportCopy& copy, const ReportDay& day);

}  // namespace mwq
