#include "conventions/solar_events.h"

#include <algorithm>
#include <cmath>

#include "conventions/sun_constants.h"

namespace mwq::conventions {
namespace {

double Radians(double degrees) { return degrees * kRadiansPerDegree; }

// Hours to add to reach a local hour angle (degrees, west positive).
double StepTo(const SunTrack& track, const Place& place, double hours, double hourAngle) {
  const double local = track.At(hours).greenwichHourAngle + place.longitude;
  return std::remainder(hourAngle - local, 360.0) / kDegreesPerHour;
}

// The hour angle (degrees, 0..180) at which the sun of a declination stands
// at an altitude; nullopt where it stays above or below it all day.
std::optional<double> HourAngleAt(double latitude, double declination, double altitude) {
  const double phi = Radians(latitude);
  const double delta = Radians(declination);
  const double denominator = std::cos(phi) * std::cos(delta);
  // At a pole the sun circles at one altitude: no crossing to time.
  if (denominator <= 0.0) return std::nullopt;
  const double cosine = (std::sin(Radians(altitude)) - std::sin(phi) * std::sin(delta)) / denominator;
  if (cosine < -1.0 || cosine > 1.0) return std::nullopt;
  return std::acos(cosine) / kRadiansPerDegree;
}

}  // namespace

double Transit(const SunTrack& track, const Place& place, int day) {
  double hours = track.MeanNoon() + day * kHoursPerDay;
  for (int step = 0; step < kMaxEventSteps; ++step) {
    const double change = StepTo(track, place, hours, 0.0);
    hours += change;
    if (std::abs(change) < kConvergedHours) break;
  }
  return hours;
}

std::optional<double> AtAltitude(const SunTrack& track, const Place& place, double altitude, Side side,
                                 int day) {
  const double sign = side == Side::kMorning ? -1.0 : 1.0;
  // From noon, so the event is the one on its own side of this noon.
  double hours = Transit(track, place, day);
  for (int step = 0; step < kMaxEventSteps; ++step) {
    const std::optional<double> hourAngle =
        HourAngleAt(place.latitude, track.At(hours).declination, altitude);
    if (!hourAngle) return std::nullopt;
    const double change = StepTo(track, place, hours, sign * *hourAngle);
    hours += change;
    if (std::abs(change) < kConvergedHours) return hours;
  }
  return std::nullopt;
}

std::optional<double> SunriseSunset(const SunTrack& track, const Place& place, Side side, int day) {
  const double dip = kDipPerRootMetre * std::sqrt(std::max(place.height, 0.0));
  return AtAltitude(track, place, kSunriseAltitude - dip, side, day);
}

std::optional<double> Asr(const SunTrack& track, const Place& place, double shadowFactor) {
  const double noonDeclination = track.At(Transit(track, place)).declination;
  const double noonShadow = std::tan(Radians(std::abs(place.latitude - noonDeclination)));
  const double altitude = std::atan(1.0 / (shadowFactor + noonShadow)) / kRadiansPerDegree;
  return AtAltitude(track, place, altitude, Side::kEvening);
}

}  // namespace mwq::conventions
