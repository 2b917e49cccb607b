#pragma once

namespace mwq {

struct Program;

// Main-menu item 3: the place, then the year's prayer times as curves of
// circles, time of day upward against date rightward, four dates a month,
// with the key line for printing. ESC while the points are computed leaves at
// once. Returns with the text screen back and CurrentDate at 22 December.
void DrawPrayerGraph(Program& p);

// The graph itself on the open graphics screen, for p.Place in the year of
// p.CurrentDate, without the key line. False when ESC stopped it.
bool PlotPrayerGraph(Program& p);

}  // namespace mwq
