/*
 * Checks that two programs sharing one settings file do not undo each other's saves. Each loads
 * the file, changes a different field and calls SaveSettings, which has to bring in what the other
 * wrote since that load. The first test takes turns within one process; the second runs 40 saves
 * in a child process against 40 in the parent. OnDisk then decodes the file itself, apart from
 * either program's memory.
 */
#include <gtest/gtest.h>

#include "records/settings_record.h"
#include "runs/settings_read.h"
#include "settings/settings_file.h"
#include "support/rig.h"
#include "support/second_program.h"

namespace mwq {
namespace {

SettingsRead OnDisk(const std::filesystem::path& folder) {
  return ReadSettings(
      FileContents{FileContents::Found::kPresent, test::ReadFileOrEmpty(folder / kSettingsFileName)});
}

// A saves the year, B saves only an angle: both stay.
TEST(ConcurrentSettingsSavesTest, EachSaveKeepsTheOthersFields) {
  test::Rig a;
  LoadSettings(a.program);  // creates the file
  test::SecondProgram b(a.folder.path());
  LoadSettings(b.program);
  a.program.CurrentDate.year = 2031;
  ASSERT_TRUE(SaveSettings(a.program));
  b.program.Settings.fajrAngle = 15.0;
  ASSERT_TRUE(SaveSettings(b.program));
  const SettingsRead read = OnDisk(a.folder.path());
  EXPECT_EQ(read.year, 2031);
  EXPECT_DOUBLE_EQ(read.settings.fajrAngle, 15.0);
  EXPECT_EQ(b.program.CurrentDate.year, 2031);  // B works with what the file now holds
}

TEST(ConcurrentSettingsSavesTest, TwoWritersAtOnceKeepEachOthersField) {
  test::Rig a;
  LoadSettings(a.program);
  constexpr int kSaves = 40;
  const pid_t child = test::StartChild([folder = a.folder.path()] {
    test::SecondProgram b(folder);
    LoadSettings(b.program);
    for (int i = 1; i <= kSaves; ++i) {
      b.program.Settings.ishaAngle = 10.0 + i * 0.1;
      if (!SaveSettings(b.program)) return false;
    }
    return true;
  });
  ASSERT_GT(child, 0);
  bool parentOk = true;
  for (int i = 1; i <= kSaves; ++i) {
    a.program.CurrentDate.year = static_cast<std::int16_t>(2000 + i);
    // SaveSettings stands first so that it still runs after an earlier failure; with parentOk
    // first, && would skip the remaining saves.
    parentOk = SaveSettings(a.program) && parentOk;
  }
  // The file is final only once the child has ended, so this wait comes before the read.
  ASSERT_TRUE(test::WaitForChild(child));
  ASSERT_TRUE(parentOk);
  const SettingsRead read = OnDisk(a.folder.path());
  EXPECT_EQ(read.year, 2000 + kSaves);
  // The last angle is 10.0 + 40 * 0.1, or 14. Steps of 0.1 are not exact in binary, hence the
  // tolerance.
  EXPECT_NEAR(read.settings.ishaAngle, 10.0 + kSaves * 0.1, 1e-6);
}

}  // namespace
}  // namespace mwq
