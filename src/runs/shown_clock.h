#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "astro/clock_time.h"
#include "astro/records.h"
#include "prayer_instants/prayer_columns.h"
#include "records/settings.h"
#include "runs/day_run.h"
#include "zones/time_zone.h"
#include "zones/zone_clock.h"

namespace mwq {

// Each column's time of a computed day, in the order of kPrayerColumns.
inline constexpr std::array<double PrayerDay::*, kColumnCount> kColumnFields = {
    &PrayerDay::fajr,    &PrayerDay::sunrise, &PrayerDay::noon,  &PrayerDay::asr1,  &PrayerDay::asr2,
    &PrayerDay::maghrib, &PrayerDay::isha,    &PrayerDay::fajr7, &PrayerDay::isha7,
};

// Whether a column's time has no solution that day.
bool ColumnMissing(const PrayerDay& day, Column column);

// A computed day as its clock shows it, and the offset from UTC of each of
// its times, in the order of kPrayerColumns.
struct ShownDay {
  DayRun day;
  std::array<std::chrono::seconds, kColumnCount> offsets{};
};

// The clock a place's times are shown on. With a zone (the times computed on
// its standard meridian, without the summer flag) each time moves to the
// zone's clock in the offset in force at its instant, and a day whose Zawal
// falls in the zone's summer time is a summer-time day. Without one the
// times stay on the place's own clock: its meridian and the day's summer hour.
class ShownClock {
 public:
  // Throws ZoneTrouble when the zone is not in the database. The settings'
  // summer rule is the clock's for a place without a zone that keeps it.
  ShownClock(const Place& place, const Settings& settings, const std::string& zone);
  // The same with the zone read already, where it is.
  ShownClock(const Place& place, const Settings& settings, const std::string& zone,
             const std::optional<TimeZone>& opened);
  ShownDay Show(const DayRun& day) const;

  // The clock's offset from UTC at an instant, east positive.
  std::chrono::seconds OffsetAt(std::chrono::sys_seconds instant) const;
  // The instant a time on this clock stands for: a repeated time is its
  // earlier occurrence, a skipped one is read with the offset before the
  // change (the zone's rule); without a zone, that date's offset.
  std::chrono::sys_seconds InstantOf(std::chrono::local_seconds clock) const;

 private:
  const Place& place_;
  const Settings& settings_;
  // The zone with its last offset's span: a timetable asks it of instants
  // close together. A clock serves one thread.
  mutable std::optional<ZoneOffsets> zone_;
  std::chrono::seconds computed_{0};  // the computed clock's offset, before any summer hour
};

// A time on the 24-hour dial: 24 h or later shows from 0:00 again, a time
// before midnight (negative) from 24:00 back.
ClockTime DialClockTime(double hours);

// Minutes from the midnight that begins the day to a time of `hours` (may be
// 24 or more, or below 0) that the dial shows as `dial`: the dial's minutes
// plus the whole days between, so the two never disagree.
long MinutesFromMidnight(double hours, ClockTime dial);

}  // namespace mwq
