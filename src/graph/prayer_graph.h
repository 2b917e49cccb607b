#pragma once

#include <functional>

#include "platform/graphics_screen.h"

namespace mwq {

struct Program;
struct CurrentRun;

// Main-menu item 3: the place, then the year's prayer times as curves of
// circles, time of day upward against date rightward, four dates a month,
// with the key line for printing. ESC while the points are computed leaves at
// once. Returns with the text screen back and CurrentDate at 22 December.
void DrawPrayerGraph(Program& p);

// The graph itself on the open graphics screen, for the run's place in the
// year of its current date, without the key line; each sample is taken as the
// run's current day. False when escapePressed, asked before each sample,
// stopped it.
bool PlotPrayerGraph(GraphicsScreen& g, CurrentRun& run, const std::function<bool()>& escapePressed);

}  // namespace mwq
