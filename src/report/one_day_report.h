#pragma once

#include <string>
#include <vector>

#include "formats/day_copy.h"
#include "formats/prepared_day.h"

namespace mwq {

struct Program;
struct CurrentRun;
struct ReportCopy;

// The day report on the text screen, from the top of the current window.
void WriteDayScreenReport(Program& p, const ReportDay& day);

// The printed or saved copy of the day report to p.OutputTarget; no copy when
// it cannot be opened.
void WriteDayCopy(Program& p, const ReportDay& day);

// The lines of that copy to the copy already open on copy.ReportOutput,
// which stays open: the command line collects them for standard output.
void WriteDayCopyLines(const CurrentRun& run, ReportCopy& copy, const ReportDay& day);

}  // namespace mwq
