#include "qibla/magnetic_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <streambuf>
#include <string>

namespace mwq {
namespace {

const std::string kModelPath = std::string(MAWQITAR_SOURCE_DIR) + "/data/magmodel.dat";

// Two coefficient lines laid out as in the real file (n 1-3, m 5-6, g 9-16,
// h 20-26, g-dot 33-37, h-dot 43-49, the last one cut short at column 48).
constexpr const char* kG10 = "  1  0  -29351.8       0.0       12.0        0.0";
constexpr const char* kG11 = "  1  1   -1410.8    4545.4        9.7      -21.5";
constexpr const char* kNines = "999999999999999999999999999999999999999999999999";

MagneticModelFile Read(const std::string& text) {
  std::istringstream in(text);
  return ReadMagneticModelFile(in);
}

std::string Lines(std::initializer_list<std::string> lines, const char* end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

TEST(MagneticModelReaderTest, EpochComesFromColumns5To10) {
  struct Case {
    const char* header;
    double epoch;
  };
  const Case kCases[] = {
      {"    1995.0", 1995.0},    {"    2025.0            WMM-2025        11/13/2024", 2025.0},
      {"    2025.0WMM", 2025.0},  // column 11 on is not read
      {"  2025.0", 25.0},         // columns 5-8 only: "25.0"
      {"   2025.0  ", 0.0},       // columns 5-10 "025.0 ": trailing blank
      {"  2025.0   ", 0.0},       // "25.0  "
      {"2025.0", 0.0},            // columns 5-6 only: ".0"
      {"    WMM-25", 0.0},       {"", 0.0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Read(Lines({c.header, kG10})).epoch, c.epoch) << '"' << c.header << '"';
  }
}

TEST(MagneticModelReaderTest, ReadsTheColumnsOfACoefficientLine) {
  const MagneticModelFile f = Read(Lines({"    2025.0", kG10, kG11}));
  EXPECT_EQ(f.g[1][0], -29351.8);
  EXPECT_EQ(f.h[1][0], 0.0);
  EXPECT_EQ(f.gDot[1][0], 12.0);
  EXPECT_EQ(f.g[1][1], -1410.8);
  EXPECT_EQ(f.h[1][1], 4545.4);
  EXPECT_EQ(f.gDot[1][1], 9.7);
  EXPECT_EQ(f.hDot[1][1], -21.5);
  EXPECT_EQ(f.highestIndex, 2);
}

// Damaged fields read 0; the rest of the line is still read.
TEST(MagneticModelReaderTest, AFieldThatIsNotOneNumberReadsZero) {
  struct Case {
    const char* line;
    double g, h, gDot, hDot;
  };
  const Case kCases[] = {
      {"  1  1   -1410.8    4545.4       9 .7       -21.5", -1410.8, 4545.4, 0.0, -21.5},  // blank in g-dot
      {"  1  1   -1410.8   4545.4         9.7      -21.5", -1410.8, 0.0, 9.7, -21.5},      // h ends in col 25
      {"  1  1   -14x0.8    4545.4        9.7      -21.5", 0.0, 4545.4, 9.7, -21.5},
      {"  1  1       inf       nan        9.7      -21.5", 0.0, 0.0, 9.7, -21.5},
      {"  1  1     1e999    4545.4        9.7      -21.5", 0.0, 4545.4, 9.7, -21.5},
      {"  1  1   1.5 2.5    4545.4        9.7      -21.5", 0.0, 4545.4, 9.7, -21.5},  // two numbers
      {"  1  1   +1410.8    +-45.4        9.7      -21.5", 1410.8, 0.0, 9.7, -21.5},
      {"  1  1    1.25e2    4545.4        9.7      -21.5", 125.0, 4545.4, 9.7, -21.5},
      {"  1  1   -1410.8    4545.4        9.7", -1410.8, 4545.4, 9.7, 0.0},  // short line
      {"  1  1   -1410.8", -1410.8, 0.0, 0.0, 0.0},
  };
  for (const Case& c : kCases) {
    const MagneticModelFile f = Read(Lines({"    2025.0", c.line}));
    EXPECT_EQ(f.g[1][1], c.g) << c.line;
    EXPECT_EQ(f.h[1][1], c.h) << c.line;
    EXPECT_EQ(f.gDot[1][1], c.gDot) << c.line;
    EXPECT_EQ(f.hDot[1][1], c.hDot) << c.line;
  }
}

TEST(MagneticModelReaderTest, NinesAreSkippedAndReadingGoesOn) {
  const MagneticModelFile f = Read(Lines({"    2025.0", kG10, kNines, kNines, kG11}));
  EXPECT_EQ(f.g[1][0], -29351.8);
  EXPECT_EQ(f.hDot[1][1], -21.5);
  EXPECT_EQ(f.highestIndex, 2);
  // A nines line is not a coefficient line of degree 999 or 0.
  EXPECT_EQ(f.g[0][0], 0.0);
}

// Degrees and orders the tables cannot hold are skipped, without a trace.
TEST(MagneticModelReaderTest, DegreeOrOrderOutOfRangeIsSkipped) {
  const char* kBad[] = {
      " 13  0    1234.5       0.0        1.0        0.0",  // degree 13
      "  2  3    1234.5    1234.5        1.0        1.0",  // order above degree
      " -1  0    1234.5       0.0        1.0        0.0", "  1 -1    1234.5    1234.5        1.0        1.0",
      "999 12    1234.5    1234.5        1.0        1.0",
      "  1  x    1234.5    1234.5        1.0        1.0",  // order unreadable: 0, so (1, 0) is written
  };
  for (const char* line : kBad) {
    const MagneticModelFile f = Read(Lines({"    2025.0", kG11, line}));
    EXPECT_EQ(f.highestIndex, 2) << line;
    EXPECT_EQ(f.g[1][1], -1410.8) << line;
    double sum = 0.0;
    for (int n = 2; n <= magnetic::kMaxDegree; ++n) {
      for (int m = 0; m <= magnetic::kMaxDegree; ++m) sum += std::fabs(f.g[n][m]) + std::fabs(f.h[n][m]);
    }
    EXPECT_EQ(sum, 0.0) << line;
  }
  EXPECT_EQ(Read(Lines({"    2025.0", kBad[5]})).g[1][0], 1234.5);
}

// A 300-character line: its first 255 characters are read, the rest of that
// line is dropped (not taken for a line of its own), and the next line is read.
TEST(MagneticModelReaderTest, LongLineIsCutAt255Characters) {
  std::string longLine = kG10;
  longLine.resize(255, ' ');
  longLine += "  3  3     777.0    -777.0        1.0        1.0";
  longLine.resize(300, 'x');
  ASSERT_EQ(longLine.size(), 300u);
  const MagneticModelFile f = Read(Lines({"    2025.0", longLine, kG11}));
  EXPECT_EQ(f.g[1][0], -29351.8);
  EXPECT_EQ(f.g[3][3], 0.0);
  EXPECT_EQ(f.h[1][1], 4545.4);
  EXPECT_EQ(f.highestIndex, 2);
}

// CR LF endings: the CR is no part of the last field (h-dot ends in column 48).
TEST(MagneticModelReaderTest, CrLfLineEnds) {
  const MagneticModelFile f = Read(Lines({"    2025.0", kG10, kNines, kG11}, "\r\n"));
  EXPECT_EQ(f.epoch, 2025.0);
  EXPECT_EQ(f.hDot[1][1], -21.5);
  EXPECT_EQ(f.g[1][0], -29351.8);
  // A last line without any line end is read as well.
  EXPECT_EQ(Read(std::string("    2025.0\n") + kG11).hDot[1][1], -21.5);
}

TEST(MagneticModelReaderTest, EmptyAndGarbageFiles) {
  const MagneticModelFile empty = Read("");
  EXPECT_EQ(empty.epoch, 0.0);
  EXPECT_EQ(empty.highestIndex, 0);

  std::string garbage;
  for (int i = 0; i < 4000; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));
  const MagneticModelFile g = Read(garbage);
  EXPECT_LE(g.highestIndex, magnetic::kTableSize);
  for (const auto& row : g.g) {
    for (double v : row) EXPECT_TRUE(std::isfinite(v));
  }
}

// A stream that fails after its first bytes: the failure ends the file.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("disk gone"); }

 private:
  std::string text_;
};

TEST(MagneticModelReaderTest, ReadErrorEndsTheFile) {
  FailingBuffer buffer(Lines({"    2025.0", kG10}) + "  1  1   -14");
  std::istream in(&buffer);
  const MagneticModelFile f = ReadMagneticModelFile(in);
  EXPECT_EQ(f.epoch, 2025.0);
  EXPECT_EQ(f.g[1][0], -29351.8);
  EXPECT_EQ(f.g[1][1], -14.0);  // the part read before the failure
}

TEST(MagneticModelReaderTest, RealModelFile) {
  std::ifstream in(kModelPath);
  ASSERT_TRUE(in) << kModelPath;
  const MagneticModelFile f = ReadMagneticModelFile(in);
  EXPECT_EQ(f.epoch, 2025.0);
  EXPECT_EQ(f.highestIndex, 13);
  EXPECT_EQ(f.g[1][0], -29351.8);
  EXPECT_EQ(f.hDot[1][1], -21.5);
  EXPECT_EQ(f.g[12][12], -0.7);
  EXPECT_EQ(f.hDot[12][12], -0.1);
}

// The two calls the program makes for every Qibla request.
MagneticResult LoadAndCompute(std::istream* file, double latitude, double longitude, double time) {
  MagneticModel model;
  model.MagneticField(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 'Y', file);
  model.MagneticField(0.0, latitude, longitude, time, 0.0, 0.0, 0.0, 'Y', nullptr);
  return model.Result();
}

MagneticModel LoadedModel(const MagneticLoadOptions& options = {}) {
  std::ifstream in(kModelPath);
  EXPECT_TRUE(in) << kModelPath;
  MagneticModel model;
  model.Load(options, &in);
  return model;
}

struct DeclinationCase {
  const char* name;
  double latitude, longitude;  // degrees, north and east positive
  double altitudeKm;
  double time;         // decimal year
  double declination;  // degrees, east positive
};

// Reference declinations: a separate Python evaluation of the World Magnetic
// Model equations of the WMM technical report on the same WMM2025 coefficients
// (geocentric latitude by the prime-vertical radius, Schmidt semi-normalised
// functions from explicit Legendre polynomials, atan2 of Y and X), run once
// when these tests were written. They fall in line with the published WMM2015
// and WMM2020 test values at the shared points (80 N 0 E, 0 N 120 E, 80 S
// 240 E) and the secular change between them.
const DeclinationCase kDeclinations[] = {
    {"London", 51.53333333333333, 0.0, 0.0, 2025.0, 0.9463},
    {"London 2026", 51.53333333333333, 0.0, 0.0, 2026.2055, 1.1517},
    {"Jakarta", -6.166666666666667, 106.81666666666666, 0.0, 2027.5, 0.6646},
    {"Makkah", 21.4211111, 39.82475, 0.0, 2026.0, 3.5084},
    {"Sydney", -33.87, 151.21, 0.0, 2025.9, 12.8086},
    {"Reykjavik", 64.15, -21.95, 0.0, 2029.3, -10.3071},
    {"New York", 40.71, -74.01, 0.0, 2025.5, -12.5119},
    {"Ushuaia", -54.8, -68.3, 0.0, 2028.0, 11.5240},
    {"80 N 0 E", 80.0, 0.0, 0.0, 2025.0, 1.2815},
    {"Equator 120 E", 0.0, 120.0, 0.0, 2025.0, -0.1583},
    {"80 S 240 E", -80.0, 240.0, 0.0, 2025.0, 68.7754},
    {"80 N at 100 km", 80.0, 0.0, 100.0, 2027.5, 2.1605},
    {"89 N 121 W at 28 km", 89.0, -121.0, 28.0, 2025.0, -99.7746},
    {"London 2034", 51.53333333333333, 0.0, 0.0, 2034.5, 2.5608},
    {"London 2019", 51.53333333333333, 0.0, 0.0, 2019.0, -0.0787},
    {"North pole, 45 E", 90.0, 45.0, 0.0, 2026.0, 61.1089},
    {"North pole, 0 E", 90.0, 0.0, 0.0, 2026.0, 16.1089},
    {"South pole", -90.0, 0.0, 0.0, 2026.0, -31.6784},
};
constexpr double kDeclinationTolerance = 0.01;  // degrees

TEST(MagneticModelTest, DeclinationsOfTheRealModel) {
  MagneticModel model = LoadedModel();
  for (const DeclinationCase& c : kDeclinations) {
    model.Compute(c.altitudeKm, c.latitude, c.longitude, c.time, 'Y');
    EXPECT_NEAR(model.Result().magneticDeclination, c.declination, kDeclinationTolerance) << c.name;
    // A fresh model gives the same: nothing of the previous place or date lingers.
    MagneticModel fresh = LoadedModel();
    fresh.Compute(c.altitudeKm, c.latitude, c.longitude, c.time, 'Y');
    EXPECT_EQ(fresh.Result().magneticDeclination, model.Result().magneticDeclination) << c.name;
  }
}

TEST(MagneticModelTest, TheProgramsTwoCalls) {
  std::ifstream in(kModelPath);
  ASSERT_TRUE(in);
  MagneticModel model;
  model.MagneticField(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 'Y', &in);
  // The load call passes its declination through and marks nothing.
  EXPECT_EQ(model.Result().magneticDeclination, 0.0);
  EXPECT_EQ(model.Result().approximate, Approximate::kNo);
  EXPECT_EQ(model.Result().modelFile, ModelFile::kRead);
  EXPECT_EQ(model.Result().modelEpoch, 2025.0);
  model.MagneticField(0.0, 51.53333333333333, 0.0, 2026.2055, 0.0, 0.0, 0.0, 'Y', nullptr);
  EXPECT_NEAR(model.Result().magneticDeclination, 1.1517, kDeclinationTolerance);
  EXPECT_EQ(model.Result().approximate, Approximate::kNo);
}

// In radian mode angles go in and come out in radians. pi/2 makes the sine of
// the colatitude exactly 0, so here the poles take the pole sum (in degrees
// 90 x 0.017453293 leaves it a hair above 0 and the ordinary path runs).
TEST(MagneticModelTest, RadianMode) {
  MagneticModel model = LoadedModel({.radians = true});
  constexpr double kRad = std::numbers::pi / 180.0;
  for (const DeclinationCase& c : kDeclinations) {
    model.Compute(c.altitudeKm, c.latitude * kRad, c.longitude * kRad, c.time, 'Y');
    EXPECT_NEAR(model.Result().magneticDeclination, c.declination * kRad, kDeclinationTolerance * kRad)
        << c.name;
  }
}

// In a load call the arguments say what to do: a longitude other than 0 keeps
// the coefficients already read, an altitude of 1 sums degree 1 only, a
// declination other than 0 switches to radians, and without a negative
// intensity no normalisation factors exist, so every coefficient is 0.
TEST(MagneticModelTest, LoadCallArgumentsChooseWhatIsDone) {
  constexpr double kLondon = 51.53333333333333;
  std::ifstream in(kModelPath);
  ASSERT_TRUE(in);
  MagneticModel model;
  model.MagneticField(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 'Y', &in);

  model.MagneticField(0.0, 0.0, 1.0, 0.0, 0.0, 0.0, -1.0, 'Y', nullptr);
  EXPECT_EQ(model.Result().modelFile, ModelFile::kRead);
  model.MagneticField(0.0, kLondon, 0.0, 2026.2055, 0.0, 0.0, 0.0, 'Y', nullptr);
  EXPECT_NEAR(model.Result().magneticDeclination, 1.1517, kDeclinationTolerance);

  model.MagneticField(1.0, 0.0, 1.0, 0.0, 0.0, 0.0, -1.0, 'Y', nullptr);
  model.MagneticField(0.0, kLondon, 0.0, 2025.0, 0.0, 0.0, 0.0, 'Y', nullptr);
  EXPECT_NEAR(model.Result().magneticDeclination, -14.6501, kDeclinationTolerance);

  constexpr double kRad = std::numbers::pi / 180.0;
  model.MagneticField(0.0, 0.0, 1.0, 0.0, 1.0, 0.0, -1.0, 'Y', nullptr);
  model.MagneticField(0.0, kLondon * kRad, 0.0, 2026.2055, 0.0, 0.0, 0.0, 'Y', nullptr);
  EXPECT_NEAR(model.Result().magneticDeclination, 1.1517 * kRad, kDeclinationTolerance * kRad);

  std::ifstream again(kModelPath);
  MagneticModel unbuilt;
  unbuilt.MagneticField(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 'Y', &again);
  unbuilt.MagneticField(0.0, kLondon, 0.0, 2026.2055, 0.0, 0.0, 0.0, 'Y', nullptr);
  EXPECT_EQ(unbuilt.Result().modelEpoch, 2025.0);
  EXPECT_EQ(unbuilt.Result().magneticDeclination, 0.0);
}

TEST(MagneticModelTest, ApproximateBeyondFiveYears) {
  struct Case {
    double time;
    char flag;
    Approximate approximate;
  };
  const Case kCases[] = {
      {2030.0, 'Y', Approximate::kNo},   {2030.01, 'Y', Approximate::kYes}, {2020.0, 'Y', Approximate::kNo},
      {2019.99, 'Y', Approximate::kYes}, {2025.0, 'Y', Approximate::kNo},   {2040.0, 'X', Approximate::kNo},
      {2040.0, 'N', Approximate::kYes},
  };
  for (const Case& c : kCases) {
    std::ifstream in(kModelPath);
    const MagneticResult r = [&] {
      MagneticModel model;
      model.MagneticField(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 'Y', &in);
      model.MagneticField(0.0, 30.0, 30.0, c.time, 0.0, 0.0, 0.0, c.flag, nullptr);
      return model.Result();
    }();
    EXPECT_EQ(r.approximate, c.approximate) << c.time << " " << c.flag;
  }
}

TEST(MagneticModelTest, MissingFile) {
  MagneticModel model = LoadedModel();
  model.Compute(0.0, 51.5, 0.0, 2026.0, 'Y');
  ASSERT_NE(model.Result().magneticDeclination, 0.0);
  model.MagneticField(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 'Y', nullptr);
  EXPECT_EQ(model.Result().modelFile, ModelFile::kMissing);
  EXPECT_EQ(model.Result().modelEpoch, 2025.0);  // kept from the last read
  model.MagneticField(0.0, 51.5, 0.0, 2026.0, 0.0, 0.0, 0.0, 'Y', nullptr);
  EXPECT_EQ(model.Result().magneticDeclination, 0.0);  // nothing summed

  const MagneticResult never = LoadAndCompute(nullptr, 10.0, 10.0, 2026.0);
  EXPECT_EQ(never.modelFile, ModelFile::kMissing);
  EXPECT_EQ(never.magneticDeclination, 0.0);
}

TEST(MagneticModelTest, GarbageFileGivesAFiniteResult) {
  std::string garbage = "    2025.0\n";
  for (int i = 0; i < 3000; ++i) garbage.push_back(static_cast<char>((i * 104729 + 7) % 256));
  garbage += "\n  1  0  -29351.8       0.0       12.0        0.0\n";
  std::istringstream in(garbage);
  const MagneticResult r = LoadAndCompute(&in, 40.0, 20.0, 2026.0);
  EXPECT_EQ(r.modelFile, ModelFile::kRead);
  EXPECT_TRUE(std::isfinite(r.magneticDeclination));
}

// Only the degree-1 (dipole) lines: the sum covers degree 1 alone, as does a
// load limited to degree 1 (reference: the same Python evaluation, degree 1).
TEST(MagneticModelTest, DegreeOneOnly) {
  std::istringstream dipole(Lines({"    2025.0", kG10, kG11, kNines}));
  const MagneticResult r = LoadAndCompute(&dipole, 51.53333333333333, 0.0, 2025.0);
  EXPECT_NEAR(r.magneticDeclination, -14.6501, kDeclinationTolerance);

  MagneticModel limited = LoadedModel({.highestDegree = 1});
  limited.Compute(0.0, 51.53333333333333, 0.0, 2025.0, 'Y');
  EXPECT_NEAR(limited.Result().magneticDeclination, -14.6501, kDeclinationTolerance);
  limited.Compute(0.0, -6.166666666666667, 106.81666666666666, 2027.5, 'Y');
  EXPECT_NEAR(limited.Result().magneticDeclination, -0.0555, kDeclinationTolerance);
}

// An axial dipole has no east component anywhere. Pointing north it gives 0
// the ordinary way; reversed, X + H is exactly 0 and the declination is 0
// rather than 180.
TEST(MagneticModelTest, FieldDueSouthGivesZero) {
  for (const char* line : {"  1  0  -30000.0       0.0        0.0        0.0",
                           "  1  0   30000.0       0.0        0.0        0.0"}) {
    for (double latitude : {-60.0, 0.0, 45.0}) {
      std::istringstream in(Lines({"    2025.0", line}));
      const MagneticResult r = LoadAndCompute(&in, latitude, 77.0, 2026.0);
      EXPECT_EQ(r.magneticDeclination, 0.0) << line << " " << latitude;
    }
  }
}

}  // namespace
}  // namespace mwq

namespace mwq {
namespace {

// The reference figures published beside the model file (altitude 0, decimal
// year 2025.4986), through the program's two calls.
TEST(MagneticModelTest, PublishedReferenceFigures) {
  struct Case {
    double latitude, longitude, declination;
  };
  const Case cases[] = {
      {51.5333, 0.0, 1.0313}, {-33.87, 151.2, 12.7964}, {64.1, -21.9, -11.3945}, {40.7, -74.0, -12.5147}};
  for (const Case& c : cases) {
    std::ifstream in(kModelPath);
    ASSERT_TRUE(in);
    MagneticModel model;
    model.MagneticField(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 'Y', &in);
    model.MagneticField(0.0, c.latitude, c.longitude, 2025.4986, 0.0, 0.0, 0.0, 'Y', nullptr);
    EXPECT_NEAR(model.Result().magneticDeclination, c.declination, 1e-4) << c.latitude << " " << c.longitude;
  }
}

}  // namespace
}  // namespace mwq
