#include "program/day_calculation.h"

#include "runs/current_run.h"
#include "runs/day_instants.h"
#include "runs/timetable.h"
#include "zones/time_zone.h"

namespace mwq {

namespace {

DayRun TimetableDayOfRun(CurrentRun& run) {
  const auto date = CivilDateOf(run.CurrentDate);
  try {
    return MakeTimetable(TimetableQueryOf(run, std::nullopt), date, 1, run.PrayerDay).days.front().shown;
  } catch (const ZoneTrouble&) {
    // The database lost the zone since the town was chosen: the standard
    // meridian's times, and no copy names the zone.
    run.ClockZone.clear();
    return MakeTimetable(TimetableQueryOf(run, std::nullopt), date, 1, run.PrayerDay).days.front().shown;
  }
}

}  // namespace

void ComputeCurrentDay(CurrentRun& run, TextScreen& screen, DayOfRun kind) {
  // The same timetable every other output renders, one day of it.
  const DayRun day = TimetableDayOfRun(run);
  TakeDay(run, day);
  if (kind != DayOfRun::kSingleDay) return;
  for (std::string_view message : day.messages) screen.WriteLn(message);
}

}  // namespace mwq
