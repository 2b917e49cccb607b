#pragma once

#include <numbers>

// The constants more than one layer needs, each in one place with its unit.
namespace mwq::constants {

// Angles.
inline constexpr double kPi = std::numbers::pi_v<double>;
inline constexpr double kRadiansPerDegree = kPi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / kPi;

// pi/180 and 180/pi to the digits of a six-byte real: the Qibla bearings and
// distances the program has always shown rely on them.
inline constexpr long double kRadiansPerDegreeReal48 = 0.017453292519945762L;
inline constexpr long double kDegreesPerRadianReal48 = 57.29577951307874L;

// The magnetic model's own factors, to 9 and 10 digits (not pi/180 in full):
// the declinations the program has always shown depend on them.
inline constexpr double kModelRadiansPerDegree = 0.017453293;
inline constexpr double kModelDegreesPerRadian = 57.29577951;

// Makkah, the Kaaba: 21 deg 25 min 16 s N, 39 deg 49 min 29.1 s E.
inline constexpr double kMakkahLatitude = 21.0 + 25.0 / 60.0 + 16.0 / 3600.0;   // degrees north
inline constexpr double kMakkahLongitude = 39.0 + 49.0 / 60.0 + 29.1 / 3600.0;  // degrees east
// The same in radians, in extended precision, as the bearing is worked out.
inline constexpr long double kMakkahLatitudeRadians = 0.37386891832442976L;
inline constexpr long double kMakkahLongitudeRadians = 0.6950730112836118L;
// The flat map's marker, rounded to five decimals of a degree as it has always been drawn.
inline constexpr double kFlatMapMakkahLatitude = 21.42111;   // degrees north
inline constexpr double kFlatMapMakkahLongitude = 39.82475;  // degrees east

}  // namespace mwq::constants
