#pragma once

namespace mwq {

struct Program;

// Main-menu item 4: the place and date, then the Qibla, the distance to
// Makkah and the magnetic declination there. Sets EscapeFlag on ESC.
void QiblaScreen(Program& p);

}  // namespace mwq
