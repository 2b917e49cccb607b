#include "places/working_folder.h"

#include <gtest/gtest.h>

namespace mwq {
namespace {

TEST(UserDataFolder, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/data", "/home/amina", "/data/mawqitar"},
      {nullptr, "/home/amina", "/home/amina/.local/share/mawqitar"},
      {"", "/home/amina", "/home/amina/.local/share/mawqitar"},
      // A relative XDG_DATA_HOME is not to be used.
      {"data", "/home/amina", "/home/amina/.local/share/mawqitar"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserDataFolder(c.xdg, c.home).string(), c.folder)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

// The test program is no installed one: it works where it is started.
TEST(DefaultWorkingFolder, IsTheCurrentFolderInTheBuildTree) { EXPECT_EQ(DefaultWorkingFolder(), "."); }

}  // namespace
}  // namespace mwq
