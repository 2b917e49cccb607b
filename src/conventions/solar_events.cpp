#include "conventions/solar_events.h"

#include <algorithm>
#include <cmath>

#include "conventions/sun_constants.h"

namespace mwq::conventions {
namespace {

double Radians(double degrees) { return degrees * kRadiansPerDegree; }

// The place's latitude and the event's altitude, as the hour angle uses them.
struct Crossing {
  double sinLatitude;
  double cosLatitude;
  double sinAltitude;
};

// The hour angle (degrees, 0..180) at which the sun of a declination stands
// at the altitude; nullopt where it stays above or below it all day.
std::optional<double> HourAngleAt(const Crossing& crossing, SunTrack::DeclinationSines declination) {
  const double denominator = crossing.cosLatitude * declination.cos;
  // At a pole the sun circles at one altitude: no crossing to time.
  if (denominator <= 1e-12) return std::nullopt;
  const double cosine = (crossing.sinAltitude - crossing.sinLatitude * declination.sin) / denominator;
  if (cosine < -1.0 || cosine > 1.0) return std::nullopt;
  return std::acos(cosine) / kRadiansPerDegree;
}

}  // namespace

std::optional<double> AtAltitude(const SunTrack& track, const Place& place, double altitude, Side side,
                                 int day) {
  const double sign = side == Side::kMorning ? -1.0 : 1.0;
  const double phi = Radians(place.latitude);
  const Crossing crossing{std::sin(phi), std::cos(phi), std::sin(Radians(altitude))};
  // From noon, so the event is the one on its own side of this noon.
  return Converge(track.Transit(day), [&](double hours) -> std::optional<double> {
    const std::optional<double> hourAngle = HourAngleAt(crossing, track.SinesAt(hours));
    if (!hourAngle) return std::nullopt;
    return track.StepTo(hours, sign * *hourAngle);
  });
}

std::optional<double> SunriseSunset(const SunTrack& track, const Place& place, Side side, int day) {
  const double dip = kDipPerRootMetre * std::sqrt(std::max(place.height, 0.0));
  return AtAltitude(track, place, kSunriseAltitude - dip, side, day);
}

std::optional<double> Asr(const SunTrack& track, const Place& place, double shadowFactor) {
  const double noonDeclination = track.At(track.Transit()).declination;
  // A sun below the horizon at noon casts no shadow to lengthen: no Asr
  // (the formula would give an altitude below the horizon).
  if (std::abs(place.latitude - noonDeclination) >= 90.0) return std::nullopt;
  const double noonShadow = std::tan(Radians(std::abs(place.latitude - noonDeclination)));
  const double altitude = std::atan(1.0 / (shadowFactor + noonShadow)) / kRadiansPerDegree;
  return AtAltitude(track, place, altitude, Side::kEvening);
}

}  // namespace mwq::conventions
