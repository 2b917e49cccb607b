#pragma once

namespace mwq {

struct Program;

// What follows the Qibla screen: nothing more, or the world map, which the
// caller shows (the screen itself knows no map).
enum class QiblaOutput { kDone, kMap };

// Main-menu item 4: the place and date, then the Qibla, the distance to
// Makkah and the magnetic declination there, as text or, answered G, with
// p.Map set for the map. Sets EscapeFlag on ESC.
[[nodiscard]] QiblaOutput QiblaScreen(Program& p);

// The text report's lines for the computed p.Qibla and p.Magnetic, from row 6
// of a cleared screen down to the closing rule, without the closing prompt:
// the screen shows them, the command line prints them.
void WriteQiblaReportLines(Program& p);

}  // namespace mwq
