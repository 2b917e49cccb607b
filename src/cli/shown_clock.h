#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "astro/clock_time.h"
#include "cli/report_runs.h"
#include "runs/day_run.h"
#include "zones/time_zone.h"

namespace mwq {

struct CurrentRun;

namespace cli {

// The day's times in the order of kTimeNames.
inline constexpr std::array<double PrayerDay::*, kTimeNames.size()> kTimeFields = {
    &PrayerDay::fajr,    &PrayerDay::sunrise, &PrayerDay::noon,  &PrayerDay::asr1,  &PrayerDay::asr2,
    &PrayerDay::maghrib, &PrayerDay::isha,    &PrayerDay::fajr7, &PrayerDay::isha7,
};

// A computed day as the reports show it, and the offset from UTC of each of
// its times, in the order of kTimeNames.
struct ShownDay {
  DayRun day;
  std::array<std::chrono::seconds, kTimeNames.size()> offsets{};
};

// The clock a run's times are shown on. With a zone on the run (computed on
// its standard meridian, without the summer flag) each time is moved to the
// zone's clock in the offset in force at its instant, and a day whose Zawal
// falls in the zone's summer hour is marked as summer time. Without one the
// times stay on the place's own clock: its meridian and the day's summer hour.
class ShownClock {
 public:
  // Throws ZoneTrouble when the run's zone is not in the database.
  explicit ShownClock(const CurrentRun& run);
  ShownDay Show(const DayRun& day) const;

 private:
  std::optional<TimeZone> zone_;
  std::chrono::seconds computed_{0};  // the computed clock's offset, before any summer hour
};

// Minutes from the midnight that begins the day to a time of `hours` (may be
// 24 or more, or below 0) that the dial shows as `dial`: the dial's minutes
// plus the whole days between, so the two never disagree.
long MinutesFromMidnight(double hours, ClockTime dial);

}  // namespace cli
}  // namespace mwq
