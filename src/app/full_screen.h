#pragma once

#include "cli/command_line.h"

namespace mwq {

// The full-screen program in the terminal, with graphics as the start's mode
// allows, in its working folder (the per-user one made on the first start)
// and with its session's convention; the exit status of the process. The
// window, the sixel terminal and the spooler come from their plugins when
// first used.
int RunFullScreen(const CommandLineResult& start);

}  // namespace mwq
