#pragma once

#include "platform/text_screen.h"
#include "runs/current_run.h"

namespace mwq {

// Whether a computed day stands alone or is one day of a month: only a day
// on its own tells the user, on the screen, which times have no solution.
enum class DayOfRun { kSingleDay, kSeriesDay };

// The day chain for the current place and date, with the summer window kept
// for the place, taken as the current day.
void ComputeCurrentDay(CurrentRun& run, TextScreen& screen, DayOfRun kind);

}  // namespace mwq
