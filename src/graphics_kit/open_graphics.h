#pragma once

namespace mwq {

struct Program;

// Switches to the graphics screen. When it cannot be opened, shows the red
// warning box with the graphics system's message for 3 s and sets
// EscapeFlag; otherwise sets verticalScale for the screen opened.
void OpenGraphics(Program& p, double& verticalScale);

}  // namespace mwq
