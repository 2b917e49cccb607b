#pragma once

#include "platform/printer.h"
#include "program/program.h"

namespace mwq {

// True when the printer can take a job now.
bool PrinterReady(Printer& printer);

// The question "printout, save to disc or screen only" of a report's first
// call, for a day report or a month timetable. Sets
// OutputTarget (empty: screen only) and LastIOResult; ESC sets EscapeFlag.
void AskDestination(Program& p, RunKind kind);

}  // namespace mwq
