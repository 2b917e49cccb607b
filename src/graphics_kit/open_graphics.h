#pragma once

namespace mwq {

struct Program;

// Switches to the graphics screen. When it cannot be opened, shows the red
// warning box with the graphics system's message for 3 s and sets
// EscapeFlag; otherwise sets verticalScale for the screen opened.
void OpenGraphics(Program& p, double& verticalScale);

// How much taller than wide a screen row is against a 480-row screen, for
// drawing round shapes: 480 / maxY, and exactly 1 on a 400-row screen.
double VerticalScaleFor(int maxY);

}  // namespace mwq
