#include "runs/current_run.h"

#include "runs/day_instants.h"
#include "zones/time_zone.h"

namespace mwq {

void ResetMonthNotes(CurrentRun& run) {
  run.SummerSeen = 0;
  run.FajrFailSeen = 0;
  run.StandInSeen = conventions::TimeSource::kCalculated;
}

void TakeSummerWindow(CurrentRun& run) {
  const std::optional<SummerWindow> window = PlaceSummerWindow(run.Place, run.Settings, run.CurrentDate);
  if (!window) return;
  run.summerStartDate = window->startDate;
  run.summerEndDate = window->endDate;
}

std::optional<SummerWindow> SummerWindowOf(const CurrentRun& run) {
  if (run.Place.summerTime != 1) return std::nullopt;
  return SummerWindow{run.Settings.summerStartMonth, run.summerStartDate, run.Settings.summerEndMonth,
                      run.summerEndDate};
}

DayRun RunCurrentDay(CurrentRun& run, SummerHours summer) {
  TimetableQuery query = TimetableQueryOf(run, std::nullopt);
  if (summer == SummerHours::kNone) query.place.summerTime = 0;
  const std::chrono::year_month_day date = CivilDateOf(run.CurrentDate);
  DayRun day;
  try {
    day = MakeTimetable(query, date, 1, run.PrayerDay).days.front().shown;
  } catch (const ZoneTrouble&) {
    // The database lost the zone since the town was chosen: the standard
    // meridian's times, and no copy names the zone.
    run.ClockZone.clear();
    query.zone.clear();
    day = MakeTimetable(query, date, 1, run.PrayerDay).days.front().shown;
  }
  TakeDay(run, day);
  return day;
}

TimetableQuery TimetableQueryOf(const CurrentRun& run, const std::optional<HijriReckoning>& hijri) {
  return {run.Place, run.Settings, run.Convention, run.ClockZone, hijri, run.PlaceSpelled, std::nullopt};
}

void TakeDay(CurrentRun& run, const DayRun& day) {
  run.SolarDay = day.sun;
  run.PrayerDay = day.times;
  run.SummerHour = day.summerHour;
  if (day.summerHour == 1) run.SummerSeen = 1;
  if (day.times.noFajr == 1) run.FajrFailSeen = 1;
  run.DayStandIn = day.standIn;
  if (day.standIn != conventions::TimeSource::kCalculated) run.StandInSeen = day.standIn;
}

void TakeQibla(CurrentRun& run, const QiblaRun& qibla) {
  run.Qibla = qibla.qibla;
  run.Magnetic = qibla.magnetic;
}

}  // namespace mwq
