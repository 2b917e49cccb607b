#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/settings_record.h"
#include "settings/settings_file.h"
#include "support/rig.h"

namespace mwq {
namespace {

// Out-of-range settings are replaced in memory and named once; the file stays.
TEST(DamagedSettingsTest, OutOfRangeFieldsFallBackToTheBuiltInValues) {
  test::Rig rig;
  Settings damaged;
  damaged.asrChoice = 7;
  damaged.fajrAngle = 45.0;
  damaged.summerEndMonth = 13;
  damaged.monitorType = 'Q';
  damaged.ishaAngle = 12.5;  // in range: kept
  const SettingsRecord record = EncodeSettingsRecord(damaged, 2001);
  const std::string bytes(record.begin(), record.end());
  test::WriteFile(rig.program.FilePath("DEFAULT3.MWQ"), bytes);
  LoadSettings(rig.program);
  const Settings& s = rig.program.Settings;
  EXPECT_EQ(s.asrChoice, 3);
  EXPECT_EQ(s.fajrAngle, 18.0);
  EXPECT_EQ(s.summerEndMonth, 10);
  EXPECT_EQ(s.monitorType, 'C');
  EXPECT_EQ(s.ishaAngle, 12.5);
  EXPECT_EQ(rig.program.CurrentDate.year, 2001);
  EXPECT_EQ(rig.Line(1), "The file called DEFAULT3.MWQ holds values out of range:");
  EXPECT_EQ(rig.Line(2), "Asr choice, Fajr angle, summer end month, monitor type.");
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{3000}));
  EXPECT_EQ(test::ReadFileOrEmpty(rig.program.FilePath("DEFAULT3.MWQ")), bytes);
}

TEST(DamagedSettingsTest, SoundSettingsSayNothing) {
  test::Rig rig;
  const SettingsRecord record = EncodeSettingsRecord(Settings{}, 1994);
  test::WriteFile(rig.program.FilePath("DEFAULT3.MWQ"), std::string(record.begin(), record.end()));
  LoadSettings(rig.program);
  EXPECT_TRUE(rig.delay.pauses.empty());
  EXPECT_EQ(rig.Line(1), "");
}

}  // namespace
}  // namespace mwq
