#pragma once

namespace mwq {

struct Program;

// Main-menu item 4: the place and date, then the Qibla, the distance to
// Makkah and the magnetic declination there. Sets EscapeFlag on ESC.
void QiblaScreen(Program& p);

// The text report's lines for the computed p.Qibla and p.Magnetic, from row 6
// of a cleared screen down to the closing rule, without the closing prompt:
// the screen shows them, the command line prints them.
void WriteQiblaReportLines(Program& p);

}  // namespace mwq
