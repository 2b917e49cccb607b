#pragma once

#include <numbers>

// Constants of the exact sun: the solar series, nutation, sidereal time and
// the standard altitudes of the events. Angles in degrees, T in Julian
// centuries of 36525 days from J2000.0 unless a name says otherwise.
namespace mwq::conventions {

constexpr double kPi = std::numbers::pi_v<double>;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / kPi;
constexpr double kArcsecondsPerDegree = 3600.0;
constexpr double kDegreesPerHour = 15.0;  // of hour angle
constexpr double kHoursPerDay = 24.0;
constexpr double kMinutesPerHour = 60.0;
constexpr double kSecondsPerHour = 3600.0;

// Day count (Meeus, Astronomical Algorithms, 2nd ed., ch. 7).
constexpr double kJulianDayJ2000 = 2451545.0;  // 1 January 2000, 12 h
constexpr double kDaysPerJulianCentury = 36525.0;

// The sun's geometric mean longitude and mean anomaly (Meeus 25.2, 25.3).
constexpr double kMeanLongitude0 = 280.46646;
constexpr double kMeanLongitude1 = 36000.76983;
constexpr double kMeanLongitude2 = 0.0003032;
constexpr double kMeanAnomaly0 = 357.52911;
constexpr double kMeanAnomaly1 = 35999.05029;
constexpr double kMeanAnomaly2 = -0.0001537;
// Eccentricity of the Earth's orbit (Meeus 25.4).
constexpr double kEccentricity0 = 0.016708634;
constexpr double kEccentricity1 = -0.000042037;
constexpr double kEccentricity2 = -0.0000001267;
// Equation of the centre (Meeus ch. 25).
constexpr double kCentre1 = 1.914602;
constexpr double kCentre1T = -0.004817;
constexpr double kCentre1T2 = -0.000014;
constexpr double kCentre2 = 0.019993;
constexpr double kCentre2T = -0.000101;
constexpr double kCentre3 = 0.000289;
// The Earth's orbit's semi-major axis in AU (Meeus 25.5).
constexpr double kSemiMajorAxisAu = 1.000001018;
// Annual aberration: 20.4898 arcseconds divided by the distance in AU (Meeus 25.10).
constexpr double kAberrationArcseconds = 20.4898;

// Periodic terms of the sun's longitude left out of the series above (Meeus,
// Astronomical Formulae for Calculators, 4th ed., ch. 18): argument in
// degrees, T counted from 1900 January 0.5; amplitude in degrees. The cosine
// terms are written as sines a quarter turn on.
struct Perturbation {
  double phase;  // degrees
  double rate;   // degrees per Julian century
  double rate2;  // degrees per century squared
  double amplitude;
};
constexpr double kCenturiesJ1900ToJ2000 = 1.0;
constexpr double kQuarterTurn = 90.0;
constexpr Perturbation kPerturbations[] = {
    {153.23 + kQuarterTurn, 22518.7541, 0.0, 0.00134},  // Venus, cos A
    {216.57 + kQuarterTurn, 45037.5082, 0.0, 0.00154},  // Venus, cos B
    {312.69 + kQuarterTurn, 32964.3577, 0.0, 0.00200},  // Jupiter, cos C
    {350.74, 445267.1142, -0.00144, 0.00179},           // the Moon, sin D
    {231.19, 20.20, 0.0, 0.00178},                      // long period, sin E
};

// Nutation, the largest terms (Meeus ch. 22, good to 0.5" in longitude and
// 0.1" in obliquity): arcseconds.
constexpr double kNodeLongitude0 = 125.04452;  // the Moon's ascending node
constexpr double kNodeLongitude1 = -1934.136261;
constexpr double kMoonMeanLongitude0 = 218.3165;
constexpr double kMoonMeanLongitude1 = 481267.8813;
constexpr double kNutationLongitudeNode = -17.20;
constexpr double kNutationLongitudeSun = -1.32;
constexpr double kNutationLongitudeMoon = -0.23;
constexpr double kNutationLongitudeNode2 = 0.21;
constexpr double kNutationObliquityNode = 9.20;
constexpr double kNutationObliquitySun = 0.57;
constexpr double kNutationObliquityMoon = 0.10;
constexpr double kNutationObliquityNode2 = -0.09;

// Mean obliquity of the ecliptic (IAU 1980, Meeus 22.2): arcseconds.
constexpr double kObliquity0 = 84381.448;  // 23 degrees 26' 21.448"
constexpr double kObliquity1 = -46.8150;
constexpr double kObliquity2 = -0.00059;
constexpr double kObliquity3 = 0.001813;

// Greenwich mean sidereal time (IAU 1982, Meeus 12.4): degrees, days from J2000.
constexpr double kSidereal0 = 280.46061837;
constexpr double kSiderealPerDay = 360.98564736629;
constexpr double kSiderealT2 = 0.000387933;
constexpr double kSiderealT3Divisor = 38710000.0;

// Altitudes of the events.
constexpr double kSunriseAltitude = -0.833;    // refraction 34' plus the semidiameter 16'
constexpr double kDipPerRootMetre = 0.0347;    // degrees of horizon dip per square root of a metre
constexpr double kStandardShadowFactor = 1.0;  // Asr when a shadow is its object plus the noon shadow
constexpr double kHanafiShadowFactor = 2.0;    // twice the object plus the noon shadow

// Convergence of the events: a step below a second ends it; no event takes
// more than a handful of steps where the sun reaches the altitude at all.
constexpr double kConvergedHours = 1.0 / kSecondsPerHour;
constexpr int kMaxEventSteps = 12;

}  // namespace mwq::conventions
