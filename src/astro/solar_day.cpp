#include "astro/solar_day.h"

#include <cmath>

#include "astro/astro_constants.h"
#include "astro/math_helpers.h"

namespace mwq {

using namespace astro;

namespace {

// Removes whole turns, keeping the sign: the result lies in -360..360.
double ReduceDegrees(double angle) { return angle - kDegreesPerTurn * std::trunc(angle / kDegreesPerTurn); }

double SinDegrees(double angle) { return std::sin(angle * kRadiansPerDegree); }

}  // namespace

std::int32_t DayCount(std::int16_t day, std::int16_t month, std::int16_t year) {
  // The shifted year begins in March, so 29 February is its last day.
  const int y = month > 2 ? year : year - 1;
  const int m = month > 2 ? month - 3 : month + 9;
  const auto monthDays = static_cast<std::int32_t>(std::trunc(kMonthFactor * m + kMonthRounding));
  const auto yearDays = static_cast<std::int32_t>(std::trunc(kDaysPerYear * (y - kEpochYear)));
  return day + monthDays + yearDays;
}

double CenturiesFromJ2000(std::int32_t dayCount) { return (dayCount - kDaysToJ2000) / kDaysPerCentury; }

SolarDay SolarDayFor(std::int16_t day, std::int16_t month, std::int16_t year, double latitude) {
  const double t = CenturiesFromJ2000(DayCount(day, month, year));
  const double obliquity = kObliquityAtEpoch + kObliquityRate * t;
  const double g = ReduceDegrees(kMeanAnomalyRate * t + kMeanAnomalyAtEpoch);
  const double centre = kCentre1 * SinDegrees(g) + kCentre2 * SinDegrees(2.0 * g);
  const double lambda = ReduceDegrees(kMeanLongitudeRate * t + kMeanLongitudeAtEpoch + centre);
  const double alpha =
      lambda + kReduction2 * SinDegrees(2.0 * lambda) + kReduction4 * SinDegrees(4.0 * lambda);
  double declination = std::atan(SafeTan(obliquity * kRadiansPerDegree) * SinDegrees(alpha));
  // The prayer times work with the absolute latitude; flipping the declination keeps them right.
  if (latitude < 0.0) declination = -declination;
  // lambda - centre is the mean longitude, reduced like lambda: no 360-degree jump enters.
  const double equationOfTime = (lambda - centre - alpha) / kDegreesPerHour;
  return {declination, equationOfTime};
}

}  // namespace mwq
