#include <gtest/gtest.h>

#include "support/rig.h"
#include "ui/colours.h"
#include "ui/screen_kit.h"

namespace mwq {
namespace {

const std::string kRule(46, static_cast<char>(196));

// The menu window starts at screen column 18, row 4.
std::string MenuRow(const test::Rig& rig, int windowRow) { return rig.Row(windowRow + 3).substr(17, 46); }

TEST(MainMenu, DrawsTheWholeMenuWithItemTwoHighlighted) {
  test::Rig rig;
  rig.keys.Press(13);
  EXPECT_EQ(MainMenu(rig.program), 2);
  EXPECT_EQ(rig.Row(4).substr(17, 44), "  Mawqitar                       Version 2.9");
  EXPECT_EQ(MenuRow(rig, 4), kRule);
  EXPECT_EQ(MenuRow(rig, 5), "               M A I N   M E N U              ");
  EXPECT_EQ(MenuRow(rig, 6), kRule);
  EXPECT_EQ(MenuRow(rig, 8), "    1. Calculate Prayer Times for one DAY     ");
  EXPECT_EQ(MenuRow(rig, 15), "    X. Exit to DOS                            ");
  EXPECT_EQ(rig.Row(20).substr(17, 41), "    Use cursor keys or 1-7 to make choice");
  // Colours: heading band magenta, bar white on blue, others yellow on cyan.
  EXPECT_EQ(rig.screen.At(30, 8).bg, colour::kMagenta);
  EXPECT_EQ(rig.screen.At(30, 7).bg, colour::kCyan);
  for (int x = 18; x <= 63; ++x) {
    EXPECT_EQ(rig.screen.At(x, 12).bg, colour::kBlue) << x;
    EXPECT_EQ(rig.screen.At(x, 12).fg, colour::kWhite) << x;
    EXPECT_EQ(rig.screen.At(x, 11).bg, colour::kCyan) << x;
    EXPECT_EQ(rig.screen.At(x, 11).fg, colour::kYellow) << x;
  }
  // Frame, shadow and the blue screen around.
  EXPECT_EQ(rig.screen.At(17, 3).ch, 176);
  EXPECT_EQ(rig.screen.At(64, 21).ch, 176);
  EXPECT_EQ(rig.screen.At(66, 22).bg, colour::kBlack);
  EXPECT_EQ(rig.screen.At(1, 1).bg, colour::kBlue);
  EXPECT_EQ(rig.screen.At(1, 25).bg, colour::kBlue);
}

TEST(MainMenu, KeysMoveTheBarAndChoose) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> extended;  // arrow keys first
    std::string keys;
    int result;
  };
  const Case cases[] = {
      {"up twice from 2 wraps to 8", {72, 72}, "\r", 8},
      {"down from 2", {80}, "\r", 3},
      {"right and left", {77, 77, 75}, "\r", 3},
      {"down past 8 wraps to 1", {80, 80, 80, 80, 80, 80, 80}, "\r", 1},
      {"a digit chooses at once", {}, "5", 5},
      {"lower-case x leaves", {}, "x", 8},
      {"ESC and other keys do nothing",
       {},
       "\x1b"
       "a9\r",
       2},
  };
  for (const Case& c : cases) {
    test::Rig rig;
    for (std::uint8_t scan : c.extended) rig.keys.Extended(scan);
    rig.keys.Type(c.keys);
    EXPECT_EQ(MainMenu(rig.program), c.result) << c.what;
    EXPECT_EQ(rig.program.LastMainChoice, c.result) << c.what;
    EXPECT_EQ(rig.keys.Remaining(), 0u) << c.what;
    EXPECT_EQ(rig.program.EscapeFlag, 0) << c.what;
  }
}

TEST(MainMenu, ADigitDoesNotMoveTheBarButTheNextMenuOpensOnIt) {
  test::Rig rig;
  rig.keys.Type("5");
  ASSERT_EQ(MainMenu(rig.program), 5);
  EXPECT_EQ(rig.screen.At(20, 12).bg, colour::kBlue);  // item 2 still highlighted
  rig.keys.Press(13);
  EXPECT_EQ(MainMenu(rig.program), 5);
  EXPECT_EQ(rig.screen.At(20, 15).bg, colour::kBlue);
  EXPECT_EQ(rig.screen.At(20, 12).bg, colour::kCyan);
}

TEST(MainMenu, BlackAndWhiteScreen) {
  test::Rig rig;
  rig.program.Settings.monitorType = 'B';
  rig.keys.Press(13);
  MainMenu(rig.program);
  EXPECT_EQ(rig.screen.At(30, 8).bg, colour::kBlack);  // no magenta band
  EXPECT_EQ(rig.screen.At(30, 12).bg, colour::kLightGrey);
  EXPECT_EQ(rig.screen.At(30, 12).fg, colour::kBlack);
  EXPECT_EQ(rig.screen.At(30, 11).bg, colour::kBlack);
  EXPECT_EQ(rig.screen.At(30, 11).fg, colour::kYellow);
}

TEST(AtlasMenuBar, OpensOnViewDataAndEscLeaves) {
  test::Rig rig;
  rig.program.EscapeFlag = 1;
  rig.keys.Press(27);
  EXPECT_EQ(AtlasMenuBar(rig.program), 5);
  EXPECT_EQ(rig.program.EscapeFlag, 0);
  EXPECT_EQ(MenuRow(rig, 5), "          A T L A S   D A T A B A S E         ");
  EXPECT_EQ(MenuRow(rig, 9), "              1. Add data                     ");
  EXPECT_EQ(MenuRow(rig, 13), "              X. Exit to Main Menu            ");
  EXPECT_EQ(rig.Row(20).substr(17, 41), "    Use cursor keys or 1-4 to make choice");
  EXPECT_EQ(rig.screen.At(40, 15).bg, colour::kBlue);  // "4. View data" highlighted
  EXPECT_EQ(rig.screen.CurrentBackground(), colour::kBlue);
}

TEST(AtlasMenuBar, KeysChoose) {
  struct Case {
    std::vector<std::uint8_t> extended;
    std::string keys;
    int result;
  };
  const Case cases[] = {{{}, "\r", 4},       {{}, "x", 5},    {{}, "2", 2},
                        {{80, 80}, "\r", 1}, {{72}, "\r", 3}, {{}, "5\r", 4}};
  for (const Case& c : cases) {
    test::Rig rig;
    for (std::uint8_t scan : c.extended) rig.keys.Extended(scan);
    rig.keys.Type(c.keys);
    EXPECT_EQ(AtlasMenuBar(rig.program), c.result) << c.keys;
  }
}

}  // namespace
}  // namespace mwq
