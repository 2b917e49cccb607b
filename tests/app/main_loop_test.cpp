#include "app/main_loop.h"

#include <gtest/gtest.h>

#include "support/rig.h"
#include "ui/colours.h"

namespace mwq {
namespace {

TEST(RunProgram, CreatesTheDefaultsAndLeavesWithX) {
  test::Rig rig;
  rig.keys.Type("x");
  RunProgram(rig.program);
  EXPECT_EQ(rig.program.MenuChoice, 8);
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{2000, 3000, 5000}));
  EXPECT_EQ(test::ReadFileOrEmpty(rig.folder.path() / "DEFAULT3.MWQ").size(), 120u);
}

TEST(ClosingScreen, TheFarewellBox) {
  test::Rig rig;
  ClosingScreen(rig.program);
  EXPECT_EQ(rig.Row(9).substr(11, 38), "Comments and suggestions are welcomed.");
  EXPECT_EQ(rig.Row(11).substr(11, 58), "If you find the program useful then please make a donation");
  EXPECT_EQ(rig.Row(12).substr(11, 22), "to an Islamic charity.");
  EXPECT_EQ(rig.Row(14).substr(11, 9), "Wasalaam.");
  EXPECT_EQ(rig.screen.At(10, 3).ch, 176);
  EXPECT_EQ(rig.screen.At(70, 18).ch, 176);
  EXPECT_EQ(rig.screen.At(30, 10).bg, colour::kMagenta);
  EXPECT_EQ(rig.screen.At(72, 19).bg, colour::kBlack);  // shadow
  EXPECT_EQ(rig.screen.At(1, 1).bg, colour::kBlue);
  EXPECT_EQ(rig.screen.CursorColumn(), 1);
  EXPECT_EQ(rig.screen.CursorRow(), 20);
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{5000}));
}

TEST(MainLoop, TwilightPageAndBackClearsTheEscapeFlag) {
  test::Rig rig;
  rig.keys.Type("7").Press(27);  // the page, left with ESC
  rig.keys.Type("x");
  MainLoop(rig.program);
  EXPECT_EQ(rig.program.EscapeFlag, 0);
  EXPECT_EQ(rig.program.LastMainChoice, 8);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

}  // namespace
}  // namespace mwq
