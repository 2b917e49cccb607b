#pragma once

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "conventions/solar_position.h"

// The sun's apparent place by ERFA, the IAU's standard routines: the Earth's
// position and velocity (VSOP2000-based EPV00), annual aberration, then
// frame bias, precession and nutation (IAU 2006/2000A) to the true equator
// and equinox of date; the hour angle from the apparent sidereal time.
// Dynamical time is taken as UT here, as in the library.
namespace mwq::conventions::testing {

inline SunPosition ErfaSunAt(double julianDay) {
  double heliocentric[2][3];
  double barycentric[2][3];
  eraEpv00(julianDay, 0.0, heliocentric, barycentric);
  double toSun[3];
  for (int i = 0; i < 3; ++i) toSun[i] = -heliocentric[0][i];
  double distance = 0.0;
  double direction[3];
  eraPn(toSun, &distance, direction);
  double velocity[3];
  double speed2 = 0.0;
  for (int i = 0; i < 3; ++i) {
    velocity[i] = barycentric[1][i] / ERFA_DC;  // in units of the speed of light
    speed2 += velocity[i] * velocity[i];
  }
  double aberrated[3];
  eraAb(direction, velocity, distance, std::sqrt(1.0 - speed2), aberrated);
  double matrix[3][3];
  eraPnm06a(julianDay, 0.0, matrix);
  double ofDate[3];
  eraRxp(matrix, aberrated, ofDate);
  double ra = 0.0;
  double dec = 0.0;
  eraC2s(ofDate, &ra, &dec);
  SunPosition out;
  out.rightAscension = eraAnp(ra) * ERFA_DR2D;
  out.declination = dec * ERFA_DR2D;
  out.greenwichHourAngle = eraAnp(eraGst06a(julianDay, 0.0, julianDay, 0.0) - eraAnp(ra)) * ERFA_DR2D;
  return out;
}

// The difference of two angles in degrees, folded into -180..180.
inline double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

}  // namespace mwq::conventions::testing
