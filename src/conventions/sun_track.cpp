#include "conventions/sun_track.h"

#include <cmath>

#include "conventions/sun_constants.h"

namespace mwq::conventions {
namespace {

constexpr double kNodeSpacingHours = 12.0;

// The mean sun's Greenwich hour angle: 180 degrees at 0 h UT, 15 an hour.
double MeanHourAngle(double hours) { return (hours - kHoursPerDay / 2.0) * kDegreesPerHour; }

// The angle less the nearest whole number of turns, -180..180: what
// std::remainder(degrees, 360) gives, without a call (rint is inlined, in
// the default rounding to nearest even).
double HalfTurns(double degrees) { return degrees - 360.0 * std::rint(degrees / 360.0); }

// Through (-1, a), (0, b), (1, c) at n (Meeus 3.3).
double Interpolate(const std::array<double, 3>& y, double n) {
  const double first = y[1] - y[0];
  const double second = y[2] - y[1];
  return y[1] + n / 2.0 * (first + second + n * (second - first));
}

}  // namespace

SunTrack::SunTrack(double julianDay0h, double longitude)
    : longitude_(longitude), meanNoon_(kHoursPerDay / 2.0 - longitude / kDegreesPerHour) {
  static_assert(kNodeSpacingHours == kHoursPerDay / 2.0, "SunAround gives the sun half a day apart");
  const std::array<SunPosition, 3> suns = SunAround(julianDay0h + meanNoon_ / kHoursPerDay);
  for (int i = 0; i < 3; ++i) {
    const double hours = meanNoon_ + (i - 1) * kNodeSpacingHours;
    const SunPosition& sun = suns[static_cast<std::size_t>(i)];
    declination_[i] = sun.declination;
    sinDeclination_[i] = std::sin(sun.declination * kRadiansPerDegree);
    cosDeclination_[i] = std::cos(sun.declination * kRadiansPerDegree);
    hourAngleOffset_[i] = HalfTurns(sun.greenwichHourAngle - MeanHourAngle(hours));
  }
  transit_ = {TransitNear(meanNoon_), TransitNear(meanNoon_ + kHoursPerDay)};
}

double SunTrack::StepTo(double hours, double hourAngle) const {
  const double local = At(hours).greenwichHourAngle + longitude_;
  return HalfTurns(hourAngle - local) / kDegreesPerHour;
}

double SunTrack::TransitNear(double hours) const {
  // The mean sun's noon stands in should the steps ever not settle.
  return Converge(hours, [this](double h) { return std::optional<double>(StepTo(h, 0.0)); }).value_or(hours);
}

SunTrack::DeclinationSines SunTrack::SinesAt(double hours) const {
  const double n = (hours - meanNoon_) / kNodeSpacingHours;
  return {Interpolate(sinDeclination_, n), Interpolate(cosDeclination_, n)};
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
