#include "cli/shown_clock.h"

#include <cmath>

#include "runs/current_run.h"
#include "zones/zone_clock.h"

namespace mwq::cli {

namespace {

using std::chrono::seconds;

constexpr double kSecondsPerHour = 3600.0;
constexpr double kDegreesPerHour = 15.0;
constexpr double kMinutesPerDay = 24.0 * 60.0;
// Past this a time is a stale value of one without a solution: never shown.
constexpr double kLargestHours = 1.0e5;
constexpr seconds kSummerHour{3600};

constexpr std::size_t kZawal = 2;  // in kTimeFields

}  // namespace

std::chrono::year_month_day CalendarDay(const Date& d) {
  return {std::chrono::year{d.year}, std::chrono::month{static_cast<unsigned>(d.month)},
          std::chrono::day{static_cast<unsigned>(d.day)}};
}

ShownClock::ShownClock(const CurrentRun& run)
    : computed_(std::llround(run.Place.refLongitude / kDegreesPerHour * kSecondsPerHour)) {
  if (!run.ClockZone.empty()) zone_ = TimeZone::Named(run.ClockZone);
}

ShownDay ShownClock::Show(const DayRun& day) const {
  ShownDay shown{day, {}};
  const seconds computed = computed_ + kSummerHour * day.summerHour;
  if (!zone_) {
    shown.offsets.fill(computed);
    return shown;
  }
  const std::chrono::year_month_day date = CalendarDay(day.date);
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
