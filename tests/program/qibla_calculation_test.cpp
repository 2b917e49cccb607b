#include "program/qibla_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;

const fs::path kModelFile = fs::path(MAWQITAR_SOURCE_DIR) / "data" / "magmodel.dat";

void SetPlaceAndDate(Program& p, double latitude, double longitude, std::int16_t day, std::int16_t month,
                     std::int16_t year) {
  p.Place.latitude = latitude;
  p.Place.longitude = longitude;
  p.CurrentDate.day = day;
  p.CurrentDate.month = month;
  p.CurrentDate.year = year;
}

// The declination the model gives when driven directly, for comparison.
double DirectDeclination(double latitude, double longitude, double time) {
  std::ifstream file(kModelFile, std::ios::binary);
  MagneticModel model;
  model.Load(MagneticLoadOptions{}, &file);
  model.Compute(0.0, latitude, longitude, time, 'Y');
  return model.Result().magneticDeclination;
}

TEST(QiblaCalculationTest, FillsTheQiblaAndTheDeclination) {
  test::Rig rig;
  Program& p = rig.program;
  fs::copy_file(kModelFile, p.FilePath("magmodel.dat"));
  const double latitude = 51.0 + 32.0 / 60.0;
  SetPlaceAndDate(p, latitude, 0.0, 15, 9, 2026);
  ComputeQibla(p);
  EXPECT_NEAR(static_cast<double>(p.Qibla.direction), 119.1556, 0.00005);
  EXPECT_FALSE(p.Qibla.unavailable);
  EXPECT_EQ(p.Qibla.distanceNauticalMiles, 2583);
  EXPECT_EQ(p.Qibla.distanceKm, 4784);
  EXPECT_EQ(p.Qibla.distanceStatuteMiles, 2973);

  const MagneticResult& m = p.Magnetic;
  EXPECT_EQ(m.modelFile, ModelFile::kRead);
  EXPECT_EQ(m.modelEpoch, 2025.0);
  EXPECT_EQ(m.approximate, Approximate::kNo);
  // Degrees in, at the decimal year of the date (2026 + 255/365).
  EXPECT_DOUBLE_EQ(m.magneticDeclination, DirectDeclination(latitude, 0.0, 2026.0 + 255.0 / 365.0));
  EXPECT_GT(m.magneticDeclination, 0.0);  // east of true north at Greenwich now
  EXPECT_LT(m.magneticDeclination, 3.0);
  EXPECT_TRUE(rig.delay.pauses.empty());
  EXPECT_EQ(rig.Line(1), "");
}

// More than five years from the epoch the value is marked approximate: the
// caller's flag lets the mark through.
TEST(QiblaCalculationTest, FarFromTheEpochTheValueIsApproximate) {
  struct Case {
    std::int16_t year;
    Approximate approximate;
  };
  for (const Case c :
       {Case{2029, Approximate::kNo}, Case{2031, Approximate::kYes}, Case{2018, Approximate::kYes}}) {
    test::Rig rig;
    fs::copy_file(kModelFile, rig.program.FilePath("magmodel.dat"));
    SetPlaceAndDate(rig.program, 51.5, 0.0, 1, 1, c.year);
    ComputeQibla(rig.program);
    EXPECT_EQ(rig.program.Magnetic.approximate, c.approximate) << c.year;
  }
}

// The file is opened again at every request: one taken away in between is
// reported missing, one put back is read.
TEST(QiblaCalculationTest, TheModelFileIsReadAtEveryRequest) {
  test::Rig rig;
  Program& p = rig.program;
  SetPlaceAndDate(p, 51.0 + 32.0 / 60.0, 0.0, 1, 1, 2026);
  ComputeQibla(p);
  EXPECT_EQ(p.Magnetic.modelFile, ModelFile::kMissing);
  EXPECT_EQ(p.Magnetic.magneticDeclination, 0.0);
  EXPECT_EQ(p.Qibla.distanceKm, 4784) << "the Qibla does not depend on the model";

  fs::copy_file(kModelFile, p.FilePath("magmodel.dat"));
  ComputeQibla(p);
  EXPECT_EQ(p.Magnetic.modelFile, ModelFile::kRead);
  EXPECT_NE(p.Magnetic.magneticDeclination, 0.0);

  fs::remove(p.FilePath("magmodel.dat"));
  ComputeQibla(p);
  EXPECT_EQ(p.Magnetic.modelFile, ModelFile::kMissing);
}

// On the line where Makkah lies due west the bearing's denominator comes out
// exactly 0 (80-bit reals): the message after what the screen wrote, a
// 3-second pause, the previous bearing kept, the rest still worked out.
TEST(QiblaCalculationTest, ZeroDenominatorWritesTheMessageAndPauses) {
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "the place is exact for 80-bit reals";
  test::Rig rig;
  Program& p = rig.program;
  fs::copy_file(kModelFile, p.FilePath("magmodel.dat"));
  SetPlaceAndDate(p, -21.712078476715341, -150.02690000000001, 1, 1, 2026);
  p.Qibla.direction = 123.25L;
  p.screen.GotoXY(1, 6);
  p.screen.Write("question ? ");
  ComputeQibla(p);
  EXPECT_EQ(rig.Line(6), "question ? Sorry, unable to compute Qibla direction");
  EXPECT_EQ(p.screen.CursorRow(), 7);
  EXPECT_EQ(p.screen.CursorColumn(), 1);
  EXPECT_EQ(rig.delay.pauses, std::vector<int>{3000});
  EXPECT_TRUE(p.Qibla.unavailable);
  EXPECT_EQ(p.Qibla.direction, 123.25L);
  EXPECT_GT(p.Qibla.distanceNauticalMiles, 8000);
  EXPECT_EQ(p.Magnetic.modelFile, ModelFile::kRead);
  EXPECT_NE(p.Magnetic.magneticDeclination, 0.0);
}

}  // namespace
}  // namespace mwq
