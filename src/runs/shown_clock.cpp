#include "runs/shown_clock.h"

#include <cmath>

#include "astro/astro_constants.h"
#include "runs/day_instants.h"
#include "zones/zone_clock.h"

namespace mwq {

namespace {

using std::chrono::seconds;

constexpr double kMinutesPerDay = 24.0 * 60.0;
// Past this a time is a stale value of one without a solution: never shown.
constexpr double kLargestHours = 1.0e5;
constexpr seconds kSummerHour{3600};

}  // namespace

bool ColumnMissing(const PrayerDay& d, Column column) {
  switch (column) {
    case Column::kFajr:
      return d.noFajr == 1;
    case Column::kZawal:
      return false;
    case Column::kAsr1:
      return d.noAsr1 == 1;
    case Column::kAsr2:
      return d.noAsr2 == 1;
    case Column::kIsha:
      return d.noIsha == 1;
    case Column::kSunrise:
    case Column::kMaghrib:
    case Column::kFajr7:
    case Column::kIsha7:
      break;
  }
  return d.noSunriseSunset == 1;
}

ShownClock::ShownClock(const Place& place, const Settings& settings, const std::string& zone)
    : ShownClock(place, settings, zone, std::nullopt) {}

ShownClock::ShownClock(const Place& place, const Settings& settings, const std::string& zone,
                       const std::optional<TimeZone>& opened)
    : place_(place), settings_(settings), computed_(ComputedClockOffset(place, 0)) {
  if (opened && opened->Name() == zone) {
    zone_.emplace(*opened);
  } else if (!zone.empty()) {
    zone_.emplace(TimeZone::Named(zone));
  }
}

seconds ShownClock::OffsetAt(std::chrono::sys_seconds instant) const {
  if (zone_) return zone_->At(instant);
  return ComputedClockAt(place_, settings_, instant).offset;
}

std::chrono::sys_seconds ShownClock::InstantOf(std::chrono::local_seconds clock) const {
  if (zone_) return zone_->Zone().InstantOf(clock);
  const std::chrono::sys_seconds asUtc{clock.time_since_epoch()};
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(clock)};
  return asUtc - ComputedClockOffsetOn(place_, settings_, date);
}

ShownDay ShownClock::Show(const DayRun& day) const {
  ShownDay shown{day, {}};
  const seconds computed = computed_ + kSummerHour * day.summerHour;
  if (!zone_) {
    shown.offsets.fill(computed);
    return shown;
  }
  const std::chrono::year_month_day date = CivilDateOf(day.date);
  for (std::size_t i = 0; i < kColumnFields.size(); ++i) {
    double& hours = shown.day.times.*kColumnFields[i];
    const ZoneClockTime onZone = ToZoneClock(*zone_, date, hours, computed);
    hours = onZone.hours;
    shown.offsets[i] = onZone.offset;
  }
  shown.day.summerHour = shown.offsets[IndexOf(Column::kZawal)] - computed_ == kSummerHour ? 1 : 0;
  return shown;
}

ClockTime DialClockTime(double hours) {
  if (hours < 0.0) hours += astro::kHoursPerDay;
  ClockTime time = ToClockTime(hours);
  if (time.hours >= 24) time.hours -= 24;
  return time;
}

long MinutesFromMidnight(double hours, ClockTime dial) {
  const long onDial = dial.hours * 60L + dial.minutes;
  if (!(std::fabs(hours) <= kLargestHours)) return onDial;
  const double days = std::round((hours * 60.0 - static_cast<double>(onDial)) / kMinutesPerDay);
  return onDial + static_cast<long>(days) * static_cast<long>(kMinutesPerDay);
}

}  // namespace mwq
