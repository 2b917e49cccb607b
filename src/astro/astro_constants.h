#pragma once

#include "constants/constants.h"

// Constants of the solar series and of the prayer-time geometry. The series is
// the low-precision solar position of the Astronomical Almanac (good to about
// 0.01 degree), its daily rates written per Julian century.
namespace mwq::astro {

using constants::kDegreesPerRadian;
using constants::kPi;
using constants::kRadiansPerDegree;
constexpr double kDegreesPerHour = 15.0;  // of hour angle, and of longitude per hour of time
constexpr double kDegreesPerTurn = 360.0;

// Day count.
constexpr int kEpochYear = 1976;         // year 0 of the day count (March-based years)
constexpr double kDaysToJ2000 = 8707.5;  // day count of 1 January 2000, 12 h
constexpr double kDaysPerCentury = 36525.0;
constexpr double kDaysPerYear = 365.25;
constexpr double kMonthFactor = 30.6;  // days per March-based month, before truncation
constexpr double kMonthRounding = 0.5;

// Solar series (degrees, T in Julian centuries from J2000).
constexpr double kObliquityAtEpoch = 23.4393;
constexpr double kObliquityRate = -0.013;
constexpr double kMeanAnomalyAtEpoch = 357.528;
constexpr double kMeanAnomalyRate = 35999.05;
constexpr double kMeanLongitudeAtEpoch = 280.46;
constexpr double kMeanLongitudeRate = 36000.77;
constexpr double kCentre1 = 1.915;      // equation of centre, sin g term
constexpr double kCentre2 = 0.02;       // equation of centre, sin 2g term
constexpr double kReduction2 = -2.466;  // reduction to the equator, sin 2 lambda term
constexpr double kReduction4 = 0.053;   // reduction to the equator, sin 4 lambda term

// Prayer times.
constexpr double kTransitMeanTime = 12.0;     // hours: the mean sun's transit
constexpr double kHorizonAltitude = -0.8333;  // degrees: refraction plus the sun's semi-diameter
constexpr double kDipPerRootMetre = 0.0347;   // degrees of horizon dip per square root of a metre
constexpr double kAsr1ShadowFactor = 1.0;
constexpr double kAsr2ShadowFactor = 2.0;
constexpr double kHoursPerDay = 24.0;
constexpr double kNightFraction = 7.0;  // the one-seventh-of-the-night rule

}  // namespace mwq::astro
