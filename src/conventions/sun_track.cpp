#include "conventions/sun_track.h"

#include <cmath>

#include "conventions/sun_constants.h"

namespace mwq::conventions {
namespace {

constexpr double kNodeSpacingHours = 12.0;

// The mean sun's Greenwich hour angle: 180 degrees at 0 h UT, 15 an hour.
double MeanHourAngle(double hours) { return (hours - kHoursPerDay / 2.0) * kDegreesPerHour; }

// Through (-1, a), (0, b), (1, c) at n (Meeus 3.3).
double Interpolate(const std::array<double, 3>& y, double n) {
  const double first = y[1] - y[0];
  const double second = y[2] - y[1];
  return y[1] + n / 2.0 * (first + second + n * (second - first));
}

}  // namespace

SunTrack::SunTrack(double julianDay0h, double longitude)
    : longitude_(longitude), meanNoon_(kHoursPerDay / 2.0 - longitude / kDegreesPerHour) {
  for (int i = 0; i < 3; ++i) {
    const double hours = meanNoon_ + (i - 1) * kNodeSpacingHours;
    const SunPosition sun = SunAt(julianDay0h + hours / kHoursPerDay);
    declination_[i] = sun.declination;
    hourAngleOffset_[i] = std::remainder(sun.greenwichHourAngle - MeanHourAngle(hours), 360.0);
  }
  transit_ = {TransitNear(meanNoon_), TransitNear(meanNoon_ + kHoursPerDay)};
}

double SunTrack::StepTo(double hours, double hourAngle) const {
  const double local = At(hours).greenwichHourAngle + longitude_;
  return std::remainder(hourAngle - local, 360.0) / kDegreesPerHour;
}

double SunTrack::TransitNear(double hours) const {
  for (int step = 0; step < kMaxEventSteps; ++step) {
    const double change = StepTo(hours, 0.0);
    hours += change;
    if (std::abs(change) < kConvergedHours) break;
  }
  return hours;
}

SunPosition SunTrack::At(double hours) const {
  const double n = (hours - meanNoon_) / kNodeSpacingHours;
  SunPosition out;
  out.declination = Interpolate(declination_, n);
  out.greenwichHourAngle = MeanHourAngle(hours) + Interpolate(hourAngleOffset_, n);
  // The right ascension is not kept: events need only the hour angle.
  return out;
}

}  // namespace mwq::conventions
