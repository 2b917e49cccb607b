#include "conventions/solar_position.h"

#include <cmath>

#include "conventions/sun_constants.h"

namespace mwq::conventions {
namespace {

double Radians(double degrees) { return degrees * kRadiansPerDegree; }

double Turns(double degrees) {
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

// The largest periodic terms the series leaves out: Venus, Jupiter, the
// Moon's pull on the Earth and a long-period term, degrees.
double PerturbationsInLongitude(double t) {
  const double t1900 = t + kCenturiesJ1900ToJ2000;
  double sum = 0.0;
  for (const Perturbation& term : kPerturbations) {
    const double argument = Radians(term.phase + t1900 * (term.rate + t1900 * term.rate2));
    sum += term.amplitude * std::sin(argument);
  }
  return sum;
}

struct Ecliptic {
  double longitude = 0.0;  // apparent, degrees
  double obliquity = 0.0;  // true, degrees
  double nutationInLongitude = 0.0;
};

// Apparent ecliptic longitude and true obliquity, T in Julian centuries.
Ecliptic EclipticAt(double t) {
  const double meanLongitude = kMeanLongitude0 + t * (kMeanLongitude1 + t * kMeanLongitude2);
  const double m = Radians(kMeanAnomaly0 + t * (kMeanAnomaly1 + t * kMeanAnomaly2));
  const double e = kEccentricity0 + t * (kEccentricity1 + t * kEccentricity2);
  const double centre = (kCentre1 + t * (kCentre1T + t * kCentre1T2)) * std::sin(m) +
                        (kCentre2 + t * kCentre2T) * std::sin(2.0 * m) + kCentre3 * std::sin(3.0 * m);
  const double perturbations = PerturbationsInLongitude(t);
  const double trueAnomaly = m + Radians(centre);
  const double distance = kSemiMajorAxisAu * (1.0 - e * e) / (1.0 + e * std::cos(trueAnomaly));

  const double node = Radians(kNodeLongitude0 + t * kNodeLongitude1);
  const double sun2 = 2.0 * Radians(meanLongitude);
  const double moon2 = 2.0 * Radians(kMoonMeanLongitude0 + t * kMoonMeanLongitude1);
  const double dpsi = kNutationLongitudeNode * std::sin(node) + kNutationLongitudeSun * std::sin(sun2) +
                      kNutationLongitudeMoon * std::sin(moon2) +
                      kNutationLongitudeNode2 * std::sin(2.0 * node);
  const double deps = kNutationObliquityNode * std::cos(node) + kNutationObliquitySun * std::cos(sun2) +
                      kNutationObliquityMoon * std::cos(moon2) +
                      kNutationObliquityNode2 * std::cos(2.0 * node);
  const double meanObliquity = kObliquity0 + t * (kObliquity1 + t * (kObliquity2 + t * kObliquity3));

  Ecliptic out;
  out.nutationInLongitude = dpsi / kArcsecondsPerDegree;
  out.longitude = meanLongitude + centre + perturbations +
                  (dpsi - kAberrationArcseconds / distance) / kArcsecondsPerDegree;
  out.obliquity = (meanObliquity + deps) / kArcsecondsPerDegree;
  return out;
}

}  // namespace

SunPosition SunAt(double julianDay) {
  const double days = julianDay - kJulianDayJ2000;
  const double t = days / kDaysPerJulianCentury;
  const Ecliptic ecliptic = EclipticAt(t);
  const double lambda = Radians(ecliptic.longitude);
  const double epsilon = Radians(ecliptic.obliquity);

  SunPosition out;
  out.rightAscension =
      Turns(std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) * kDegreesPerRadian);
  out.declination = std::asin(std::sin(epsilon) * std::sin(lambda)) * kDegreesPerRadian;
  // Apparent sidereal time: the mean one plus the equation of the equinoxes.
  const double meanSidereal =
      kSidereal0 + kSiderealPerDay * days + t * t * (kSiderealT2 - t / kSiderealT3Divisor);
  const double apparentSidereal = meanSidereal + ecliptic.nutationInLongitude * std::cos(epsilon);
  out.greenwichHourAngle = Turns(apparentSidereal - out.rightAscension);
  return out;
}

}  // namespace mwq::conventions
