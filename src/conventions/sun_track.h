#pragma once

#include <array>

#include "conventions/solar_position.h"

namespace mwq::conventions {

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
  std::array<double, 3> hourAngleOffset_{};  // degrees, true minus mean sun's Greenwich hour angle
};

}  // namespace mwq::conventions
