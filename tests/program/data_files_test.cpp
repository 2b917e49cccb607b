#include "program/data_files.h"

#include <gtest/gtest.h>

#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;

TEST(DataFilesTest, TheWorkingFolderFirstThenTheInstalledCopy) {
  test::TempFolder work, share;
  const fs::path none = share.path() / "absent";
  // Neither has it: the working folder's path, where the user is told it is missing.
  EXPECT_EQ(DataFilePath(work.path(), "magmodel.dat", share.path()), work.path() / "magmodel.dat");
  test::WriteFile(share.path() / "magmodel.dat", "installed");
  EXPECT_EQ(DataFilePath(work.path(), "magmodel.dat", share.path()), share.path() / "magmodel.dat");
  test::WriteFile(work.path() / "magmodel.dat", "the user's own");
  EXPECT_EQ(DataFilePath(work.path(), "magmodel.dat", share.path()), work.path() / "magmodel.dat");
  EXPECT_EQ(DataFilePath(work.path(), "worldmap.mwq", none), work.path() / "worldmap.mwq");
  EXPECT_EQ(DataFilePath(work.path(), "worldmap.mwq", {}), work.path() / "worldmap.mwq");
  // A folder of that name is no data file.
  fs::create_directory(share.path() / "worldmap.mwq");
  EXPECT_EQ(DataFilePath(work.path(), "worldmap.mwq", share.path()), work.path() / "worldmap.mwq");
}

TEST(DataFilesTest, TheInstalledFolderIsBesideTheProgramsBinFolder) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(InstalledDataFolder(),
            (self.parent_path().parent_path() / "share" / "mawqitar").lexically_normal());
}

}  // namespace
}  // namespace mwq
