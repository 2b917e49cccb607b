#include "conventions/solar_position.h"

#include <cmath>
#include <iterator>

#include "conventions/sun_constants.h"

namespace mwq::conventions {
namespace {

double Radians(double degrees) { return degrees * kRadiansPerDegree; }

double Turns(double degrees) {
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

// An angle by its sine and cosine, turned by others without a new sine.
struct SinCos {
  double sin = 0.0;
  double cos = 1.0;
};
SinCos Of(double radians) { return {std::sin(radians), std::cos(radians)}; }
SinCos Turned(SinCos a, SinCos by) {
  return {a.sin * by.cos + a.cos * by.sin, a.cos * by.cos - a.sin * by.sin};
}
SinCos Back(SinCos a, SinCos by) { return Turned(a, {-by.sin, by.cos}); }

constexpr std::size_t kPerturbationCount = std::size(kPerturbations);

// The argument of each perturbation, radians, T from J2000.
double PerturbationArgument(const Perturbation& term, double t) {
  const double t1900 = t + kCenturiesJ1900ToJ2000;
  return Radians(term.phase + t1900 * (term.rate + t1900 * term.rate2));
}

double MeanAnomaly(double t) { return Radians(kMeanAnomaly0 + t * (kMeanAnomaly1 + t * kMeanAnomaly2)); }

// What moves little in a day: nutation and the obliquity.
struct SlowTerms {
  double nutationInLongitude = 0.0;  // degrees
  SinCos obliquity;                  // true
};

SlowTerms SlowTermsAt(double t) {
  const double meanLongitude = kMeanLongitude0 + t * (kMeanLongitude1 + t * kMeanLongitude2);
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
  SlowTerms out;
  out.nutationInLongitude = dpsi / kArcsecondsPerDegree;
  out.obliquity = Of(Radians((meanObliquity + deps) / kArcsecondsPerDegree));
  return out;
}

// The sun's place at `days` from J2000, from the mean anomaly's sine and
// cosine there, the perturbations' sum and the slow terms.
SunPosition PositionAt(double days, SinCos m, double perturbations, const SlowTerms& slow) {
  const double t = days / kDaysPerJulianCentury;
  const double meanLongitude = kMeanLongitude0 + t * (kMeanLongitude1 + t * kMeanLongitude2);
  const double e = kEccentricity0 + t * (kEccentricity1 + t * kEccentricity2);
  const double sin2m = 2.0 * m.sin * m.cos;
  const double sin3m = m.sin * (3.0 - 4.0 * m.sin * m.sin);
  const double centre = (kCentre1 + t * (kCentre1T + t * kCentre1T2)) * m.sin +
                        (kCentre2 + t * kCentre2T) * sin2m + kCentre3 * sin3m;
  // The true anomaly's cosine, m turned by the centre (under 2 degrees: the
  // series are exact to the last bits).
  const double c = Radians(centre);
  const double cosC = 1.0 - c * c / 2.0 * (1.0 - c * c / 12.0);
  const double sinC = c * (1.0 - c * c / 6.0 * (1.0 - c * c / 20.0));
  const double cosTrueAnomaly = m.cos * cosC - m.sin * sinC;
  const double distance = kSemiMajorAxisAu * (1.0 - e * e) / (1.0 + e * cosTrueAnomaly);
  const double longitude = meanLongitude + centre + perturbations + slow.nutationInLongitude -
                           kAberrationArcseconds / distance / kArcsecondsPerDegree;
  const SinCos lambda = Of(Radians(longitude));

  SunPosition out;
  // atan2 gives -180..180.
  const double ra = std::atan2(slow.obliquity.cos * lambda.sin, lambda.cos) * kDegreesPerRadian;
  out.rightAscension = ra < 0.0 ? ra + 360.0 : ra;
  out.declination = std::asin(slow.obliquity.sin * lambda.sin) * kDegreesPerRadian;
  // Apparent sidereal time: the mean one plus the equation of the equinoxes.
  const double meanSidereal =
      kSidereal0 + kSiderealPerDay * days + t * t * (kSiderealT2 - t / kSiderealT3Divisor);
  const double apparentSidereal = meanSidereal + slow.nutationInLongitude * slow.obliquity.cos;
  out.greenwichHourAngle = Turns(apparentSidereal - out.rightAscension);
  return out;
}

// How far each periodic argument turns in half a day: the outer two suns of
// SunAround take their sines from the middle one's.
struct HalfDayTurns {
  SinCos meanAnomaly;
  SinCos perturbations[kPerturbationCount];
};

HalfDayTurns MakeHalfDayTurns() {
  constexpr double kHalfDayCenturies = 0.5 / kDaysPerJulianCentury;
  HalfDayTurns out;
  out.meanAnomaly = Of(Radians(kMeanAnomaly1 * kHalfDayCenturies));
  for (std::size_t i = 0; i < kPerturbationCount; ++i)
    out.perturbations[i] = Of(Radians(kPerturbations[i].rate * kHalfDayCenturies));
  return out;
}

}  // namespace

SunPosition SunAt(double julianDay) {
  const double days = julianDay - kJulianDayJ2000;
  const double t = days / kDaysPerJulianCentury;
  double perturbations = 0.0;
  for (const Perturbation& term : kPerturbations)
    perturbations += term.amplitude * std::sin(PerturbationArgument(term, t));
  return PositionAt(days, Of(MeanAnomaly(t)), perturbations, SlowTermsAt(t));
}

std::array<SunPosition, 3> SunAround(double julianDay) {
  static const HalfDayTurns kTurns = MakeHalfDayTurns();
  const double days = julianDay - kJulianDayJ2000;
  const double t = days / kDaysPerJulianCentury;
  const SlowTerms slow = SlowTermsAt(t);
  // The quadratic terms of the arguments move them by under 1e-7 degree in half a day.
  const SinCos m = Of(MeanAnomaly(t));
  double perturbations[3] = {0.0, 0.0, 0.0};
  for (std::size_t i = 0; i < kPerturbationCount; ++i) {
    const Perturbation& term = kPerturbations[i];
    const SinCos argument = Of(PerturbationArgument(term, t));
    perturbations[0] += term.amplitude * Back(argument, kTurns.perturbations[i]).sin;
    perturbations[1] += term.amplitude * argument.sin;
    perturbations[2] += term.amplitude * Turned(argument, kTurns.perturbations[i]).sin;
  }
  return {PositionAt(days - 0.5, Back(m, kTurns.meanAnomaly), perturbations[0], slow),
          PositionAt(days, m, perturbations[1], slow),
          PositionAt(days + 0.5, Turned(m, kTurns.meanAnomaly), perturbations[2], slow)};
}

}  // namespace mwq::conventions
