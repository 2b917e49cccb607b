#include "astro/prayer_times.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "astro/astro_constants.h"
#include "astro/math_helpers.h"

namespace mwq {

using namespace astro;

namespace {

// The observer's latitude and the sun's declination, with what every event needs of them.
struct Geometry {
  double phi, delta, sinPhi, sinDelta, cosProduct;
};

Geometry MakeGeometry(const PrayerInputs& in) {
  const double phi = std::fabs(in.latitude);
  const double delta = in.sun.declination;
  return {phi, delta, std::sin(phi), std::sin(delta), std::cos(phi) * std::cos(delta)};
}

// Half the arc, in hours, between transit and the sun at the altitude whose sine
// is given; nothing when the sun never gets there (|cos H| > 1; exactly 1 is a solution).
std::optional<double> HalfArcHours(const Geometry& g, double sinAltitude) {
  const double c = (sinAltitude - g.sinPhi * g.sinDelta) / g.cosProduct;
  if (c > 1.0 || c < -1.0) return std::nullopt;
  return ArcCos(c) / kDegreesPerHour * kDegreesPerRadian;
}

// Sunrise and sunset: refraction, the sun's semi-diameter and the dip of the horizon.
double HorizonSinAltitude(std::int16_t height) {
  // A height below sea level can only come from a damaged atlas; it has no dip,
  // and its square root would turn every time into NaN.
  const double metres = std::max(0.0, static_cast<double>(height));
  const double altitude = kHorizonAltitude - kDipPerRootMetre * std::sqrt(metres);
  return std::sin(altitude * kRadiansPerDegree);
}

// Asr: the shadow equals factor times the object's length plus its noon shadow.
double AsrSinAltitude(const Geometry& g, double factor) {
  return std::sin(std::atan(1.0 / (factor + SafeTan(std::fabs(g.phi - g.delta)))));
}

// A failed event: its marker and its message; its field is left alone.
void MarkIfFailed(const std::optional<double>& halfArc, std::int16_t& marker, std::string_view message,
                  std::vector<std::string_view>& messages) {
  if (halfArc) return;
  marker = 1;
  messages.push_back(message);
}

}  // namespace

PrayerResult PrayerTimesFor(const PrayerInputs& in, const PrayerDay& previous) {
  PrayerResult r{previous, {}};
  PrayerDay& d = r.day;
  d.noSunriseSunset = d.noFajr = d.noIsha = d.noAsr1 = d.noAsr2 = 0;
  const double noon = (in.refLongitude - in.longitude) / kDegreesPerHour + kTransitMeanTime -
                      in.sun.equationOfTime + in.summerHour;
  d.noon = noon;

  const Geometry g = MakeGeometry(in);
  const auto horizon = HalfArcHours(g, HorizonSinAltitude(in.height));
  const auto fajr = HalfArcHours(g, -std::sin(in.fajrAngle * kRadiansPerDegree));
  const auto isha = HalfArcHours(g, -std::sin(in.ishaAngle * kRadiansPerDegree));
  const auto asr1 = HalfArcHours(g, AsrSinAltitude(g, kAsr1ShadowFactor));
  const auto asr2 = HalfArcHours(g, AsrSinAltitude(g, kAsr2ShadowFactor));
  MarkIfFailed(horizon, d.noSunriseSunset, kNoSunriseSunsetMessage, r.messages);
  MarkIfFailed(fajr, d.noFajr, kNoFajrMessage, r.messages);
  MarkIfFailed(isha, d.noIsha, kNoIshaMessage, r.messages);
  MarkIfFailed(asr1, d.noAsr1, kNoAsr1Message, r.messages);
  MarkIfFailed(asr2, d.noAsr2, kNoAsr2Message, r.messages);

  if (fajr) d.fajr = noon - *fajr;
  if (asr1) d.asr1 = noon + *asr1;
  if (asr2) d.asr2 = noon + *asr2;
  if (isha) d.isha = noon + *isha;
  if (horizon) {
    d.sunrise = noon - *horizon;
    d.maghrib = noon + *horizon;
    // The same day's sunrise stands for the next morning's.
    const double night = d.sunrise + kHoursPerDay - d.maghrib;
    d.isha7 = d.maghrib + night / kNightFraction;
    d.fajr7 = d.sunrise - night / kNightFraction;
  }
  return r;
}

}  // namespace mwq
