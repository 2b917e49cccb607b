#pragma once

#include "runs/settings_read.h"

namespace mwq {

struct Program;

// Loads the user's defaults at start-up, creating the file from the built-in
// defaults when it is missing; also sets the colours, the first date, the
// main menu's first item and the current place name.
void LoadSettings(Program& p);

// Replaces the file with the current working values; reports a failure on
// the screen and returns false.
bool SaveSettings(Program& p);

}  // namespace mwq
