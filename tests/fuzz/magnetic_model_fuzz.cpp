// The input is magmodel.dat. Whatever it holds, reading it gives finite
// coefficients, and a model of plausible coefficients gives a declination.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "qibla/magnetic_model.h"

namespace {

using namespace mwq;

// Mixes the first bytes into the place and date of the compute call. Bytes
// past column 10 of the header are not read by the model, so seeds that
// differ there only reach different places with the same coefficients.
std::uint64_t HashOfFirstBytes(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kMixed = 16;
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < kMixed; ++i) {
    h ^= i < size ? data[i] : 0;
    h *= 1099511628211ull;
  }
  return h;
}

double Fraction(std::uint64_t bits, int shift, int width) {
  const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
  return static_cast<double>((bits >> shift) & mask) / static_cast<double>(mask);
}

// The largest magnitude among the coefficients read.
double LargestCoefficient(const MagneticModelFile& f) {
  double largest = 0.0;
  for (const MagneticTable* t : {&f.g, &f.h, &f.gDot, &f.hDot}) {
    for (const auto& row : *t) {
      for (double v : row) largest = std::fmax(largest, std::fabs(v));
    }
  }
  return largest;
}

void CheckFile(const MagneticModelFile& f) {
  fuzz::Require(std::isfinite(f.epoch), "the epoch is finite");
  fuzz::Require(f.highestIndex >= 0 && f.highestIndex <= magnetic::kTableSize, "the highest degree fits");
  fuzz::Require(std::isfinite(LargestCoefficient(f)), "every coefficient is finite");
  for (int n = 0; n < magnetic::kTableSize; ++n) {
    for (int m = n + 1; m < magnetic::kTableSize; ++m) {
      fuzz::Require(f.g[n][m] == 0 && f.h[n][m] == 0 && f.gDot[n][m] == 0 && f.hDot[n][m] == 0,
                    "no coefficient of an order above its degree");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream fileCopy(text);
  const MagneticModelFile file = ReadMagneticModelFile(fileCopy);
  CheckFile(file);

  const std::uint64_t h = HashOfFirstBytes(data, size);
  const bool radians = (h >> 57) & 1;
  const int degreeLimit = static_cast<int>((h >> 58) % magnetic::kTableSize);
  std::istringstream in(text);
  MagneticModel model;
  model.Load({.radians = radians, .highestDegree = degreeLimit}, &in);
  fuzz::Require(model.Result().modelFile == ModelFile::kRead, "an open file is not missing");
  fuzz::Require(model.Result().modelEpoch == file.epoch, "the load reads the file's epoch");

  // Now and then exactly at a pole, where the east component has its own sum.
  const int poleChoice = static_cast<int>(h & 0xFF);
  double latitude = poleChoice == 0 ? 90.0 : poleChoice == 1 ? -90.0 : Fraction(h, 8, 16) * 180.0 - 90.0;
  double longitude = Fraction(h, 24, 16) * 360.0 - 180.0;
  const double altitudeKm = Fraction(h, 40, 8) * 10.0;
  const double time = file.epoch + Fraction(h, 48, 8) * 100.0 - 50.0;
  const char flag = (h >> 56) & 1 ? magnetic::kSuppressApproximate : ' ';
  if (radians) {
    latitude *= std::numbers::pi / 180.0;
    longitude *= std::numbers::pi / 180.0;
  }
  model.Compute(altitudeKm, latitude, longitude, time, flag);

  const MagneticResult& r = model.Result();
  // Ten times the field of the real model, its secular change included, is
  // still far from any overflow: such a file must give a declination.
  constexpr double kPlausibleCoefficient = 3.0e5;
  if (LargestCoefficient(file) <= kPlausibleCoefficient) {
    const double halfTurn = radians ? std::numbers::pi : 180.0;
    fuzz::Require(std::isfinite(r.magneticDeclination) && std::fabs(r.magneticDeclination) <= halfTurn,
                  "a plausible model gives a declination within a half turn");
  }
  return 0;
}
