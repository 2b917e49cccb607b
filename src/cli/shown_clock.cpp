#include "cli/shown_clock.h"

#include <cmath>

#include "runs/current_run.h"
#include "runs/day_instants.h"
#include "zones/zone_clock.h"

namespace mwq::cli {

namespace {

using std::chrono::seconds;

constexpr double kMinutesPerDay = 24.0 * 60.0;
// Past this a time is a stale value of one without a solution: never shown.
constexpr double kLargestHours = 1.0e5;
constexpr seconds kSummerHour{3600};

constexpr std::size_t kZawal = 2;  // in kTimeFields

}  // namespace

ShownClock::ShownClock(const CurrentRun& run) : computed_(ComputedClockOffset(run.Place, 0)) {
  if (!run.ClockZone.empty()) zone_ = TimeZone::Named(run.ClockZone);
}

ShownDay ShownClock::Show(const DayRun& day) const {
  ShownDay shown{day, {}};
  const seconds computed = computed_ + kSummerHour * day.summerHour;
  if (!zone_) {
    shown.offsets.fill(computed);
    return shown;
  }
  const std::chrono::year_month_day date = CivilDateOf(day.date);
  for (std::size_t i = 0; i < kTimeFields.size(); ++i) {
    double& hours = shown.day.times.*kTimeFields[i];
    const ZoneClockTime onZone = ToZoneClock(*zone_, date, hours, computed);
    hours = onZone.hours;
    shown.offsets[i] = onZone.offset;
  }
  shown.day.summerHour = shown.offsets[kZawal] - computed_ == kSummerHour ? 1 : 0;
  return shown;
}

long MinutesFromMidnight(double hours, ClockTime dial) {
  const long onDial = dial.hours * 60L + dial.minutes;
  if (!(std::fabs(hours) <= kLargestHours)) return onDial;
  const double days = std::round((hours * 60.0 - static_cast<double>(onDial)) / kMinutesPerDay);
  return onDial + static_cast<long>(days) * static_cast<long>(kMinutesPerDay);
}

}  // namespace mwq::cli
