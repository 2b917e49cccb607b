#pragma once

#include "formats/prepared_day.h"

namespace mwq {

struct Program;
struct CurrentRun;
struct ReportCopy;

// "Do you want a custom line ...": true when the user wants it at the top of
// the copy; a new line typed here replaces Settings.customLine for this run
// of the program. ESC answers no and sets EscapeFlag.
bool AskCustomLine(Program& p);

// Opens the copy of the month on p.OutputTarget and writes its header (the
// custom line when wanted). No copy when it cannot be opened.
void WriteMonthCopyHeader(Program& p, const ReportDay& day, bool wantCustom);

// The day's row on the open copy.
void WriteMonthCopyRow(const CurrentRun& run, ReportCopy& copy, const ReportDay& day);

// The notes block and the footer, then the copy is closed.
void WriteMonthCopyEnd(Program& p);

// The header and the end without opening or closing: they go to the copy
// already open on copy.ReportOutput, as the command line's collected copy.
void WriteMonthCopyHeaderLines(const CurrentRun& run, ReportCopy& copy, const ReportDay& day,
                               bool wantCustom);
void WriteMonthCopyEndLines(const CurrentRun& run, ReportCopy& copy);

}  // namespace mwq
