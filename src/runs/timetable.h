#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "astro/clock_time.h"
#include "astro/records.h"
#include "astro/summer_time.h"
#include "hijri/hijri_calendar.h"
#include "hijri/hijri_date.h"
#include "prayer_instants/prayer_columns.h"
#include "prayer_instants/prayer_instants.h"
#include "records/settings.h"
#include "runs/day_run.h"
#include "runs/method_run.h"
#include "runs/shown_clock.h"

namespace mwq {

// One time of a day as its clock shows it.
struct TimetableTime {
  std::chrono::sys_seconds instant;  // UTC, at the minute the dial shows
  std::chrono::seconds offset{0};    // of the clock from UTC at that instant, east positive
  ClockTime dial;                    // what the 24-hour dial shows
  long minutes = 0;                  // from the day's midnight on its clock; 1440 or more on the next date
};

// One civil day of the place.
struct TimetableDay {
  std::chrono::year_month_day date;
  DayRun shown;             // the day's chain, its times on the shown clock: what the text copies print
  bool summerTime = false;  // the clock is on summer time
  std::array<std::optional<TimetableTime>, kColumnCount> times;  // empty: no solution that day
  std::optional<HijriDate> hijri;
  // Imsak, the convention's minutes before Fajr; and the night from this
  // day's Maghrib to the next day's Fajr: its middle and the start of its
  // last third, each to the nearest minute. Empty where Fajr or Maghrib is.
  std::optional<TimetableTime> imsak, middleOfNight, lastThirdOfNight;
};

// Which Hijri calendar dates the days, and the days added for local sighting.
struct HijriReckoning {
  HijriCalendar calendar = HijriCalendar::kUmmAlQura;
  int adjustmentDays = 0;
};

// What a timetable is asked for.
struct TimetableQuery {
  Place place;
  Settings settings;
  ConventionChoice convention;
  // The IANA zone whose clock shows the times, the place computed on its
  // standard meridian without the summer flag; empty: the place's own
  // meridian and the settings' summer rule.
  std::string zone;
  std::optional<HijriReckoning> hijri;  // unset: no Hijri dates
  // The place's name in UTF-8 as the gazetteer spells it ("İzmir"); empty:
  // the name the copies print, in UTF-8.
  std::string spelled;
  // `zone` read already (a run of many places keeps each zone it reads);
  // unset: read from the database when the timetable is made.
  std::optional<TimeZone> openedZone{};
};

struct Timetable {
  std::vector<TimetableDay> days;
  // The settings' summer window of the first day's year, for a place that
  // keeps summer time by them.
  std::optional<SummerWindow> window;
  bool summerSeen = false;    // some day is on summer time
  bool fajrFailSeen = false;  // some day has no Fajr
};

// A day shown on its clock as a timetable's day: each time with its
// instant at the minute the dial shows (no Hijri date).
TimetableDay TimetableDayOf(const ShownDay& shown);

// `dayCount` days from `first`, each chained on the one before (a time
// without a solution keeps the field of the day before, never shown).
// Throws ZoneTrouble for a zone the database lacks.
Timetable MakeTimetable(const TimetableQuery& query, std::chrono::year_month_day first, int dayCount,
                        const PrayerDay& previous = {});

// The days of a month, or of a year.
Timetable MonthTimetable(const TimetableQuery& query, int year, unsigned month,
                         const PrayerDay& previous = {});
Timetable YearTimetable(const TimetableQuery& query, int year, const PrayerDay& previous = {});

// Which of the day's two Asr columns is "the" Asr.
Column AsrColumn(const ConventionChoice& choice, const Settings& settings);

// The column a prayer's instant is taken from, and whether the settings ask
// for it at all (Fajr and Isha by the angle, the 1/7 night or both).
struct PrayerSource {
  Column column;
  bool asked;
};
PrayerSource SourceOf(Prayer prayer, const Settings& settings, const ConventionChoice& choice);

// A day's instants as calendars and `next` take them: only the columns the
// settings ask for (Fajr and Isha by the angle, the 1/7 night or both), Asr
// of the run's school. A time without a solution is left empty.
DayInstants InstantsOf(const TimetableDay& day, const Settings& settings, const ConventionChoice& choice);

// Every day's, in order: what a calendar file takes.
std::vector<DayInstants> InstantsOf(const Timetable& table, const TimetableQuery& query);

}  // namespace mwq
