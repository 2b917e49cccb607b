#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <limits>

#include "constants/constants.h"

namespace mwq {

namespace magnetic {

inline constexpr int kTableSize = 13;  // degrees and orders 0..12: degree-12 models
inline constexpr int kMaxDegree = kTableSize - 1;
inline constexpr int kMaxLineLength = 255;  // characters of a model file line that are read

// Degrees to radians and back, to these 9 and 10 digits (not pi/180 in full):
// the declinations the program has always shown depend on them.
inline constexpr double kRadiansPerDegree = constants::kModelRadiansPerDegree;
inline constexpr double kDegreesPerRadian = constants::kModelDegreesPerRadian;

// WGS-84 ellipsoid, km.
inline constexpr double kSemiMajorAxis = 6378.137;
inline constexpr double kSemiMinorAxis = 6356.7523142;
// Radius of the geomagnetic reference sphere the coefficients refer to, km.
inline constexpr double kReferenceRadius = 6371.2;

// Beyond this many years from the epoch the linear secular variation is only approximate.
inline constexpr double kApproximateAfterYears = 5.0;
// Smallest magnitude of X + H (nT) the half-angle declination divides by.
inline constexpr double kSmallestHalfAngleDenominator = 1.0e-8;
// The caller flag that suppresses the approximate mark.
inline constexpr char kSuppressApproximate = 'X';

}  // namespace magnetic

// Whether the declination is marked approximate: the date lies more than
// five years from the model's epoch.
enum class Approximate { kNo, kYes };
// Whether the model file could be opened at the last read.
enum class ModelFile { kRead, kMissing };

struct MagneticResult {
  double magneticDeclination = 0.0;  // degrees (radians in radian mode), east positive
  Approximate approximate = Approximate::kNo;
  ModelFile modelFile = ModelFile::kRead;
  double modelEpoch = 0.0;  // decimal year, from the file header of the last read
};

// Indexed [degree n][order m].
using MagneticTable = std::array<std::array<double, magnetic::kTableSize>, magnetic::kTableSize>;

// A model file as it is written: Schmidt quasi-normalised Gauss coefficients.
struct MagneticModelFile {
  double epoch = 0.0;    // decimal year; 0 when the header holds no number
  MagneticTable g{};     // nT
  MagneticTable h{};     // nT
  MagneticTable gDot{};  // nT per year
  MagneticTable hDot{};  // nT per year
  int highestIndex = 0;  // largest degree read + 1; 0 when no coefficient line was read
};

// Reads a model file: a header line with the epoch in columns 5-10, then one
// coefficient per line (n 1-3, m 5-6, g 9-16, h 20-26, g-dot 33-37, h-dot 43-49).
// Only the first 255 characters of a line count; LF or CR LF ends it. A field
// that is not exactly one number after its leading blanks reads 0. Lines
// beginning "9999" and lines whose degree or order lies outside 0..12, or whose
// order exceeds its degree, are skipped. A read error ends the file.
MagneticModelFile ReadMagneticModelFile(std::istream& in);

struct MagneticLoadOptions {
  bool radians = false;     // angles of the compute calls in radians instead of degrees
  bool buildTables = true;  // (re)build the normalisation and recursion tables
  bool readFile = true;     // read the coefficients from the file given to Load
  int highestDegree = 0;    // 0: sum every degree found; 1..12: at most that degree
};

// The main field of a spherical-harmonic model, computed as the World Magnetic
// Model's reference software does, reduced to the declination. Storage
// persists from a load to the compute calls that follow.
class MagneticModel {
 public:
  // file: the opened model file, or nullptr when it could not be opened
  // (ModelFile::kMissing, nothing summed). Resets the remembered position and time.
  void Load(const MagneticLoadOptions& options, std::istream* file);

  // altitudeKm: km above the ellipsoid; latitude, north positive, and longitude,
  // east positive: degrees (radians in radian mode); time: decimal year.
  // callerFlag 'X' suppresses the approximate mark.
  void Compute(double altitudeKm, double latitude, double longitude, double time, char callerFlag);

  // The one-entry call convention. time exactly 0 is a load call, where the
  // other arguments choose: declination 0 degrees (else radians), intensity < 0
  // builds the tables, longitude 0 reads the file, altitude 0 sums every degree
  // found (a whole number 1..12 limits the sum to it). Any other time is a
  // compute call. Both first copy declination into magneticDeclination and
  // callerFlag into approximate. dip is not used.
  void MagneticField(double altitude, double latitude, double longitude, double time, double declination,
                     double dip, double intensity, char callerFlag, std::istream* file);

  const MagneticResult& Result() const { return result_; }

 private:
  struct Horizontal {
    double north;  // X, nT
    double east;   // Y, nT
  };

  void BuildConstantTables();
  void StoreCoefficients(const MagneticModelFile& file);
  void AdjustToTime(double time);
  bool UpdateGeometry(double altitudeKm, double latitude, double phi);
  void ComputeLegendre();
  void ComputeLongitudeTerms(double lambda);
  Horizontal SumField();

  MagneticResult result_;

  double epoch_ = 0.0;             // decimal year
  MagneticTable g_{}, h_{};        // nT, times the Schmidt factors
  MagneticTable gDot_{}, hDot_{};  // nT per year, times the Schmidt factors
  MagneticTable gt_{}, ht_{};      // nT at the time of the last compute call
  MagneticTable schmidt_{};        // Schmidt quasi-normalisation factors
  MagneticTable k_{};              // recursion constants of the Legendre functions
  // Unnormalised associated Legendre functions of the last position, and their
  // derivatives with respect to colatitude.
  MagneticTable p_{}, dp_{};
  // sin and cos of m x longitude; the order-1 functions over sin(colatitude) at a pole.
  std::array<double, magnetic::kTableSize> sinM_{}, cosM_{}, pp_{};

  std::int16_t highestIndex_ = 0;  // largest degree in the file + 1; 0 when none was read
  std::int16_t lowDegree_ = 1;
  std::int16_t highDegree_ = 0;  // empty range while below lowDegree_

  double toRadians_ = magnetic::kRadiansPerDegree;
  double toDegrees_ = magnetic::kDegreesPerRadian;

  // Ellipsoid terms, km squared and to the fourth; c2 = a2 - b2, c4 = a4 - b4. Set
  // from the start, so that even a compute call before any load has a geometry.
  static constexpr double kA2 = magnetic::kSemiMajorAxis * magnetic::kSemiMajorAxis;
  static constexpr double kB2 = magnetic::kSemiMinorAxis * magnetic::kSemiMinorAxis;
  double a2_ = kA2, b2_ = kB2, a4_ = kA2 * kA2, c2_ = kA2 - kB2, c4_ = kA2 * kA2 - kB2 * kB2;
  double referenceRadius_ = magnetic::kReferenceRadius;

  // Arguments of the last compute call; NaN after a load, so the next call
  // recomputes everything whatever its arguments.
  static constexpr double kNotYet = std::numeric_limits<double>::quiet_NaN();
  double rememberedTime_ = kNotYet;
  double rememberedAltitude_ = kNotYet;
  double rememberedLatitude_ = kNotYet;
  double dt_ = 0.0;  // years from the epoch to rememberedTime_

  // Geometry of the last position: geocentric colatitude, radius (km), rotation to geodetic.
  double ct_ = 1.0, st_ = 0.0, r_ = magnetic::kReferenceRadius, ca_ = 1.0, sa_ = 0.0;
};

}  // namespace mwq
