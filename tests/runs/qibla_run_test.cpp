#include "runs/qibla_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mwq {
namespace {

const std::filesystem::path kModelFile = std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data" / "magmodel.dat";

Place At(double latitude, double longitude) {
  Place p;
  p.latitude = latitude;
  p.longitude = longitude;
  return p;
}

// Greenwich on 15 September 2026: the worked bearing and distances, and
// the model's declination, all as values.
TEST(QiblaRunTest, TheReportValuesWithoutAScreen) {
  std::ifstream model(kModelFile, std::ios::binary);
  ASSERT_TRUE(model.is_open());
  const QiblaRun run = RunQibla(At(51.0 + 32.0 / 60.0, 0.0), Date{15, 9, 2026, 0}, &model, {});
  EXPECT_NEAR(static_cast<double>(run.qibla.direction), 119.1556, 0.00005);
  EXPECT_FALSE(run.qibla.unavailable);
  EXPECT_FALSE(run.zeroDenominator);
  EXPECT_EQ(run.qibla.distanceKm, 4784);
  EXPECT_EQ(run.magnetic.modelFile, ModelFile::kRead);
  EXPECT_EQ(run.magnetic.modelEpoch, 2025.0);
  EXPECT_GT(run.magnetic.magneticDeclination, 0.0);
  EXPECT_LT(run.magnetic.magneticDeclination, 3.0);
}

TEST(QiblaRunTest, WithoutAModelFileTheDeclinationIsMissing) {
  const QiblaRun run = RunQibla(At(51.5, 0.0), Date{15, 9, 2026, 0}, nullptr, {});
  EXPECT_EQ(run.magnetic.modelFile, ModelFile::kMissing);
  EXPECT_GT(run.qibla.distanceKm, 4700);  // the distance does not need the model
}

TEST(QiblaRunTest, AtMakkahNoBearingAndADamagedModelReadsAsNoNumber) {
  std::istringstream damaged("not a model\n");
  const QiblaRun run = RunQibla(At(21.0 + 25.0 / 60.0 + 16.0 / 3600.0, 39.0 + 49.0 / 60.0 + 29.1 / 3600.0),
                                Date{1, 1, 2026, 0}, &damaged, {});
  EXPECT_TRUE(run.qibla.unavailable);
  EXPECT_EQ(run.qibla.distanceKm, 0);
  EXPECT_EQ(run.magnetic.modelFile, ModelFile::kRead);
  EXPECT_EQ(run.magnetic.modelEpoch, 0.0);  // the header held no number: the report says out of date
}

}  // namespace
}  // namespace mwq
