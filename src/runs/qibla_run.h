#pragma once

#include <cstddef>
#include <iosfwd>

#include "astro/records.h"
#include "qibla/magnetic_model.h"
#include "qibla/qibla_direction.h"

namespace mwq {

inline constexpr const char* kModelFileName = "magmodel.dat";
// The model's coefficients take a few kilobytes; anything far larger is no model.
inline constexpr std::size_t kModelFileMaxBytes = 1024 * 1024;

// The Qibla report's values for a place on a date.
struct QiblaRun {
  QiblaResult qibla;
  // The bearing's denominator was exactly zero: the screen says so and pauses.
  bool zeroDenominator = false;
  MagneticResult magnetic;
};

// The bearing and distances for the place (degrees), then the magnetic
// declination there on the date from the model file (nullptr when it could
// not be opened: the result says the file is missing). A zero denominator
// keeps the direction of `previous`.
QiblaRun RunQibla(const Place& place, const Date& date, std::istream* modelFile, const QiblaResult& previous);

}  // namespace mwq
