#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "conventions/solar_position.h"
#include "conventions/sun_constants.h"

namespace mwq::conventions {

// Iterates hours += step(hours), step giving std::optional<double>, until a
// step is below kConvergedHours. Each step's error is a small, nearly fixed
// fraction of the one before, so once two steps show that fraction the rest
// of the series is added at once (Aitken's extrapolation) when it is below a
// tenth of a second, which spares the step that would only confirm it.
// nullopt when a step gives nullopt, or after kMaxEventSteps.
template <class Step>
std::optional<double> Converge(double hours, Step step) {
  constexpr double kFastRatio = 0.1;
  constexpr double kRestHours = kConvergedHours / 10.0;
  double previous = 0.0;
  for (int i = 0; i < kMaxEventSteps; ++i) {
    const std::optional<double> change = step(hours);
    if (!change) return std::nullopt;
    hours += *change;
    if (std::abs(*change) < kConvergedHours) return hours;
    if (i > 0) {
      const double ratio = *change / previous;
      const double rest = *change * ratio / (1.0 - ratio);
      if (std::abs(ratio) < kFastRatio && std::abs(rest) < kRestHours) return hours + rest;
    }
    previous = *change;
  }
  return std::nullopt;
}

// The sun over about two days around one place's noon: the series evaluated
// at three instants half a day apart and interpolated between them
// (Meeus ch. 3), so that each event can afford the sun at its own instant.
// The declination and the hour angle's departure from the mean sun's are
// smooth enough that the interpolation stays within 0.5" of the series for
// two days on from the first instant.
class SunTrack {
 public:
  // julianDay0h: 0 h UT of the date; longitude: degrees, east positive.
  SunTrack(double julianDay0h, double longitude);

  // The sun at a number of hours after 0 h UT of the date.
  SunPosition At(double hours) const;

  // The sine and cosine of the sun's declination there, each interpolated
  // as the declination is: an event's steps need no sine of their own.
  struct DeclinationSines {
    double sin = 0.0;
    double cos = 1.0;
  };
  DeclinationSines SinesAt(double hours) const;

  // The sun's upper transit at the longitude, iterated with the sun at its
  // own instant: hours after 0 h UT of the date; day 1 is the next date's.
  double Transit(int day = 0) const { return transit_[day == 0 ? 0 : 1]; }

  // Hours to add to an instant to bring the sun to a local hour angle
  // (degrees, west positive) at the track's longitude.
  double StepTo(double hours, double hourAngle) const;

 private:
  double TransitNear(double hours) const;

  double longitude_ = 0.0;
  double meanNoon_ = 0.0;
  std::array<double, 2> transit_{};
  std::array<double, 3> declination_{};
  std::array<double, 3> sinDeclination_{};
  std::array<double, 3> cosDeclination_{};
  std::array<double, 3> hourAngleOffset_{};  // degrees, true minus mean sun's Greenwich hour angle
};

}  // namespace mwq::conventions
