#pragma once

#include <array>

namespace mwq::conventions {

// The sun's apparent place at one instant, equator and equinox of date.
struct SunPosition {
  double declination = 0.0;         // degrees, north positive
  double rightAscension = 0.0;      // degrees, 0..360, eastward from the true equinox
  double greenwichHourAngle = 0.0;  // degrees, 0..360, westward from the Greenwich meridian
};

// The sun at a Julian Day of UT, by Meeus' solar series (Astronomical
// Algorithms, ch. 25) with the largest planetary and lunar terms, the main
// terms of nutation and the annual aberration: within 7" in declination and
// 18" (about a second of time) in right ascension over 1900-2300. Dynamical time is taken
// as UT: the sun moves 2.5" a minute, so even the ten minutes of Delta T
// foreseen for 2300 shift an event by under two seconds.
SunPosition SunAt(double julianDay);

// The sun half a day before, at and half a day after a Julian Day of UT, for
// little more than the cost of one: nutation and the obliquity, which move
// under 0.05" in half a day, are taken at the middle instant, and the outer
// suns' periodic arguments turned from the middle one's.
std::array<SunPosition, 3> SunAround(double julianDay);

}  // namespace mwq::conventions
