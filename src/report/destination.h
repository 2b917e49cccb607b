#pragma once

namespace mwq {

struct Program;

// True when the printer can take a job now.
bool PrinterReady(Program& p);

// The question "printout, save to disc or screen only" of a report's first
// call, for a day report (kind 'd') or a month timetable ('m'). Sets
// OutputTarget (empty: screen only) and LastIOResult; ESC sets EscapeFlag.
void AskDestination(Program& p, char kind);

}  // namespace mwq
