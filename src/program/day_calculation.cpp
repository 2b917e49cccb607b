#include "program/day_calculation.h"

namespace mwq {

void ComputeCurrentDay(CurrentRun& run, TextScreen& screen, DayOfRun kind) {
  const DayRun day = RunCurrentDay(run, SummerHours::kByRule);
  if (kind != DayOfRun::kSingleDay) return;
  for (std::string_view message : day.messages) screen.WriteLn(message);
}

}  // namespace mwq
