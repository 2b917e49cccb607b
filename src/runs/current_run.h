#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "astro/records.h"
#include "astro/summer_time.h"
#include "qibla/magnetic_model.h"
#include "qibla/qibla_direction.h"
#include "records/settings.h"
#include "runs/day_run.h"
#include "runs/method_run.h"
#include "runs/qibla_run.h"
#include "runs/timetable.h"

namespace mwq {

// The values of the calculation in hand: the settings, the place and date
// chosen, and what the day chain and the Qibla last computed for them.
struct CurrentRun {
  ::mwq::Settings Settings;
  // The defaults file's record as last read or written (empty when it could
  // not be used): a save applies only the fields changed since.
  std::string settingsLoaded;
  ::mwq::Place Place;
  ::mwq::Date CurrentDate;
  ::mwq::SolarDay SolarDay;
  ::mwq::PrayerDay PrayerDay;
  QiblaResult Qibla;
  MagneticResult Magnetic;
  // How the times are reckoned, for the whole session; classic by default.
  ConventionChoice Convention;

  std::int16_t SummerHour = 0;    // 0 or 1, the hours added to the current day
  std::uint8_t SummerSeen = 0;    // some day of the month had the summer hour
  std::uint8_t FajrFailSeen = 0;  // some day of the month had no Fajr
  // A polar rule stood in for some time of the current day, and of some day
  // of the month.
  conventions::TimeSource DayStandIn = conventions::TimeSource::kCalculated;
  conventions::TimeSource StandInSeen = conventions::TimeSource::kCalculated;

  // The summer-time window of the current year (days of the start and end months).
  std::int16_t summerStartDate = 0;
  std::int16_t summerEndDate = 0;

  // The IANA time zone whose clock the reports show ("Asia/Kuala_Lumpur");
  // empty: the clock of the place's meridian and summer flag.
  std::string ClockZone;
  // A gazetteer town's name as its file spells it, for the UTF-8 outputs;
  // empty: Place.name is the name.
  std::string PlaceSpelled;
};

// A month's notes start unseen: the summer hour, a day without Fajr, a
// polar rule standing in.
void ResetMonthNotes(CurrentRun& run);

// Works out the summer window of the current year for a place that observes
// summer time, and keeps it for the day chain and the copies' header.
void TakeSummerWindow(CurrentRun& run);

// The window kept, for a place that observes summer time; else nothing.
std::optional<SummerWindow> SummerWindowOf(const CurrentRun& run);

// Whether a day's times take the summer hour of the place's rule: the graph
// shows them without it.
enum class SummerHours { kByRule, kNone };

// The current place and date's day of the run's timetable (its convention,
// its zone's clock), taken as the current day.
DayRun RunCurrentDay(CurrentRun& run, SummerHours summer);

// The timetable the run's place, settings, convention and zone ask for.
TimetableQuery TimetableQueryOf(const CurrentRun& run, const std::optional<HijriReckoning>& hijri);

// A computed day taken as the current one: its sun, times and summer hour,
// and the month's notes.
void TakeDay(CurrentRun& run, const DayRun& day);

// The Qibla report's values taken as the current ones.
void TakeQibla(CurrentRun& run, const QiblaRun& qibla);

}  // namespace mwq
