// Menu choice 4 answered G: the main loop shows the map the Qibla screen
// asked for, and the menu comes back when it is left.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_loop.h"
#include "report/report_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;

TEST(QiblaFromMenu, GShowsTheMapAndTheMenuComesBack) {
  test::Rig rig;
  Program& p = rig.program;
  fs::copy_file(fs::path(MAWQITAR_SOURCE_DIR) / "data" / "magmodel.dat", p.FilePath("magmodel.dat"));
  test::SetWorkedPlace(p, "GREENWICH");
  test::StoreCurrentPlaceInAtlas(p);
  test::SetDate(p, 15, 9, 2026);
  rig.keys.Type("4\r\r\r\rg").Type(" ").Type("x");
  MainLoop(p);
  EXPECT_EQ(p.MenuChoice, 8);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
  EXPECT_EQ(rig.graphicsBackend.opens, 1) << "the map opened the graphics";
  EXPECT_EQ(rig.graphicsBackend.closes, 1);
  EXPECT_FALSE(rig.graphics.IsOpen());
}

}  // namespace
}  // namespace mwq
