#pragma once

#include "cli/command_line.h"

namespace mwq {

// The full-screen program in the terminal, with graphics as `mode` allows;
// the exit status of the process. The window, the sixel terminal and the
// spooler come from their plugins when first used.
int RunFullScreen(GraphicsMode mode);

}  // namespace mwq
