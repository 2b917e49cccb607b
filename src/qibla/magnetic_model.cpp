#include "qibla/magnetic_model.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "qibla/text_fields.h"

namespace mwq {

using namespace magnetic;

namespace {

// Columns of a model file line, counted from 1, both ends included.
struct Columns {
  std::size_t first, last;
};
constexpr Columns kEpochColumns{5, 10};
constexpr Columns kDegreeColumns{1, 3};
constexpr Columns kOrderColumns{5, 6};
constexpr Columns kGColumns{9, 16};
constexpr Columns kHColumns{20, 26};
constexpr Columns kGDotColumns{33, 37};
constexpr Columns kHDotColumns{43, 49};
constexpr std::string_view kSkippedLinePrefix = "9999";

// The text in the columns; shorter, or empty, where the line ends before them.
std::string_view Field(std::string_view line, Columns c) {
  if (line.size() < c.first) return {};
  return line.substr(c.first - 1, c.last - c.first + 1);
}

void ReadCoefficientLine(std::string_view line, MagneticModelFile& file) {
  const int n = ParseNumber<int>(Field(line, kDegreeColumns));
  const int m = ParseNumber<int>(Field(line, kOrderColumns));
  // A degree or order the tables cannot hold, or an order above its degree, is no coefficient.
  if (n < 0 || n > kMaxDegree || m < 0 || m > n) return;
  file.g[n][m] = ParseNumber<double>(Field(line, kGColumns));
  file.h[n][m] = ParseNumber<double>(Field(line, kHColumns));
  file.gDot[n][m] = ParseNumber<double>(Field(line, kGDotColumns));
  file.hDot[n][m] = ParseNumber<double>(Field(line, kHDotColumns));
  if (n + 1 > file.highestIndex) file.highestIndex = n + 1;
}

// The requested degree limit of a load call from its altitude argument.
int DegreeLimitFromAltitude(double altitude) {
  if (altitude >= 1.0 && altitude < kMaxDegree + 1.0) return static_cast<int>(altitude);
  return 0;  // 0, and anything that is no degree, sums every degree found
}

}  // namespace

MagneticModelFile ReadMagneticModelFile(std::istream& in) {
  MagneticModelFile file;
  std::string line;
  // An empty file has an empty header: epoch 0, and no coefficients.
  ReadLimitedLine(in, line, kMaxLineLength);
  file.epoch = ParseNumber<double>(Field(line, kEpochColumns));
  while (ReadLimitedLine(in, line, kMaxLineLength)) {
    if (!line.starts_with(kSkippedLinePrefix)) ReadCoefficientLine(line, file);
  }
  return file;
}

void MagneticModel::Load(const MagneticLoadOptions& options, std::istream* file) {
  toRadians_ = options.radians ? 1.0 : kRadiansPerDegree;
  toDegrees_ = options.radians ? 1.0 : kDegreesPerRadian;
  if (options.buildTables) BuildConstantTables();
  if (options.readFile) {
    highestIndex_ = 0;
    result_.modelFile = file == nullptr ? ModelFile::kMissing : ModelFile::kRead;
    if (file != nullptr) StoreCoefficients(ReadMagneticModelFile(*file));
  }
  lowDegree_ = 1;
  highDegree_ = static_cast<std::int16_t>(highestIndex_ - 1);
  if (options.highestDegree > 0 && options.highestDegree < highDegree_) {
    highDegree_ = static_cast<std::int16_t>(options.highestDegree);
  }
  rememberedTime_ = rememberedAltitude_ = rememberedLatitude_ = kNotYet;
}

void MagneticModel::BuildConstantTables() {
  a2_ = kA2;
  b2_ = kB2;
  a4_ = kA2 * kA2;
  c2_ = kA2 - kB2;
  c4_ = kA2 * kA2 - kB2 * kB2;
  referenceRadius_ = kReferenceRadius;

  schmidt_[0][0] = 1.0;
  for (int n = 1; n <= kMaxDegree; ++n) {
    schmidt_[n][0] = schmidt_[n - 1][0] * (2.0 * n - 1.0) / n;
    for (int m = 1; m <= n; ++m) {
      const double j = m == 1 ? 2.0 : 1.0;
      schmidt_[n][m] = schmidt_[n][m - 1] * std::sqrt((n - m + 1) * j / (n + m));
    }
  }
  for (int n = 1; n <= kMaxDegree; ++n) {
    for (int m = 0; m <= n; ++m) {
      k_[n][m] = static_cast<double>((n - 1) * (n - 1) - m * m) / ((2 * n - 1) * (2 * n - 3));
    }
  }
  k_[1][1] = 0.0;
  p_[0][0] = 1.0;
  dp_[0][0] = 0.0;
  pp_[0] = 1.0;
  sinM_[0] = 0.0;
  cosM_[0] = 1.0;
}

void MagneticModel::StoreCoefficients(const MagneticModelFile& file) {
  epoch_ = file.epoch;
  result_.modelEpoch = file.epoch;
  for (int n = 0; n <= kMaxDegree; ++n) {
    for (int m = 0; m <= kMaxDegree; ++m) {
      g_[n][m] = file.g[n][m] * schmidt_[n][m];
      h_[n][m] = file.h[n][m] * schmidt_[n][m];
      gDot_[n][m] = file.gDot[n][m] * schmidt_[n][m];
      hDot_[n][m] = file.hDot[n][m] * schmidt_[n][m];
    }
  }
  highestIndex_ = static_cast<std::int16_t>(file.highestIndex);
}

void MagneticModel::Compute(double altitudeKm, double latitude, double longitude, double time,
                            char callerFlag) {
  AdjustToTime(time);
  result_.approximate = std::fabs(dt_) > kApproximateAfterYears && callerFlag != kSuppressApproximate
                            ? Approximate::kYes
                            : Approximate::kNo;
  const double phi = latitude * toRadians_;
  const double lambda = longitude * toRadians_;
  if (UpdateGeometry(altitudeKm, latitude, phi)) ComputeLegendre();
  ComputeLongitudeTerms(lambda);

  const Horizontal b = SumField();
  const double horizontal = std::sqrt(b.north * b.north + b.east * b.east);
  double t = b.north + horizontal;
  // Field pointing due south (X <= 0, Y = 0): the half angle has no quotient; 0 is returned, not 180.
  if (std::fabs(t) < kSmallestHalfAngleDenominator) t = kSmallestHalfAngleDenominator;
  result_.magneticDeclination = 2.0 * std::atan(b.east / t) * toDegrees_;
}

void MagneticModel::AdjustToTime(double time) {
  if (time == rememberedTime_) return;
  rememberedTime_ = time;
  dt_ = time - epoch_;
  for (int n = lowDegree_; n <= highDegree_; ++n) {
    for (int m = 0; m <= n; ++m) {
      gt_[n][m] = g_[n][m] + dt_ * gDot_[n][m];
      ht_[n][m] = h_[n][m] + dt_ * hDot_[n][m];
    }
  }
}

// Geodetic latitude and altitude to geocentric colatitude and radius; true when they changed.
bool MagneticModel::UpdateGeometry(double altitudeKm, double latitude, double phi) {
  if (altitudeKm == rememberedAltitude_ && latitude == rememberedLatitude_) return false;
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double sin2 = sinPhi * sinPhi, cos2 = cosPhi * cosPhi;
  const double q = std::sqrt(a2_ - c2_ * sin2);
  const double q1 = altitudeKm * q;
  const double ratio = (q1 + a2_) / (q1 + b2_);
  const double q2 = ratio * ratio;
  ct_ = sinPhi / std::sqrt(q2 * cos2 + sin2);
  st_ = std::sqrt(1.0 - ct_ * ct_);
  r_ = std::sqrt(altitudeKm * altitudeKm + 2.0 * q1 + (a4_ - c4_ * sin2) / (q * q));
  const double d = std::sqrt(a2_ * cos2 + b2_ * sin2);
  ca_ = (altitudeKm + d) / r_;
  sa_ = c2_ * cosPhi * sinPhi / (r_ * d);
  rememberedAltitude_ = altitudeKm;
  rememberedLatitude_ = latitude;
  return true;
}

void MagneticModel::ComputeLegendre() {
  // An order above its degree has no function: those entries count as 0.
  const auto at = [](const MagneticTable& t, int n, int m) { return n >= 0 && m <= n ? t[n][m] : 0.0; };
  for (int n = 1; n <= highDegree_; ++n) {
    for (int m = 0; m <= n; ++m) {
      if (n == m) {
        p_[n][n] = st_ * p_[n - 1][n - 1];
        dp_[n][n] = st_ * dp_[n - 1][n - 1] + ct_ * p_[n - 1][n - 1];
      } else if (n == 1) {  // m == 0
        p_[1][0] = ct_ * p_[0][0];
        dp_[1][0] = ct_ * dp_[0][0] - st_ * p_[0][0];
      } else {
        p_[n][m] = ct_ * p_[n - 1][m] - k_[n][m] * at(p_, n - 2, m);
        dp_[n][m] = ct_ * dp_[n - 1][m] - st_ * p_[n - 1][m] - k_[n][m] * at(dp_, n - 2, m);
      }
    }
  }
}

void MagneticModel::ComputeLongitudeTerms(double lambda) {
  sinM_[1] = std::sin(lambda);
  cosM_[1] = std::cos(lambda);
  for (int m = 2; m <= highDegree_; ++m) {
    sinM_[m] = sinM_[1] * cosM_[m - 1] + cosM_[1] * sinM_[m - 1];
    cosM_[m] = cosM_[1] * cosM_[m - 1] - sinM_[1] * sinM_[m - 1];
  }
}

MagneticModel::Horizontal MagneticModel::SumField() {
  const double ratio = referenceRadius_ / r_;
  double ar = std::pow(ratio, lowDegree_ + 1);
  double br = 0.0, bTheta = 0.0, bPhi = 0.0, bPole = 0.0;
  for (int n = lowDegree_; n <= highDegree_; ++n) {
    ar *= ratio;
    for (int m = 0; m <= n; ++m) {
      const double par = ar * p_[n][m];
      const double t1 = gt_[n][m] * cosM_[m] + ht_[n][m] * sinM_[m];
      const double t2 = gt_[n][m] * sinM_[m] - ht_[n][m] * cosM_[m];
      bTheta -= ar * t1 * dp_[n][m];
      bPhi += m * t2 * par;
      br += (n + 1) * t1 * par;
      if (st_ == 0.0 && m == 1) {
        // At a pole P(n, 1) / sin(theta) is carried by its own recursion instead.
        pp_[n] = n == 1 ? pp_[0] : ct_ * pp_[n - 1] - k_[n][1] * pp_[n - 2];
        bPole += m * t2 * ar * pp_[n];
      }
    }
  }
  // At a pole (st = 0) the east component is the limit carried by the pole sum.
  bPhi = st_ == 0.0 ? bPole : bPhi / st_;
  return {-bTheta * ca_ - br * sa_, bPhi};
}

void MagneticModel::MagneticField(double altitude, double latitude, double longitude, double time,
                                  double declination, double /*dip*/, double intensity, char callerFlag,
                                  std::istream* file) {
  result_.magneticDeclination = declination;
  // Loading computes nothing: no value to mark yet.
  result_.approximate = Approximate::kNo;
  if (time == 0.0) {
    const MagneticLoadOptions options{.radians = declination != 0.0,
                                      .buildTables = intensity < 0.0,
                                      .readFile = longitude == 0.0,
                                      .highestDegree = DegreeLimitFromAltitude(altitude)};
    Load(options, file);
  } else {
    Compute(altitude, latitude, longitude, time, callerFlag);
  }
}

}  // namespace mwq
