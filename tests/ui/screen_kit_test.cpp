#include "ui/screen_kit.h"

#include <gtest/gtest.h>

#include "support/rig.h"
#include "ui/colours.h"

namespace mwq {
namespace {

constexpr std::uint8_t kShade = 176;

TEST(DrawFramedBox, PromptBoxCoversColumns1To47AndRows1To4) {
  test::Rig rig;
  rig.screen.TextBackground(colour::kBlue);
  rig.screen.ClrScr();
  DrawFramedBox(rig.program, 1, 1, 46, 3, BoxColour::kCyan);
  for (int x = 1; x <= 47; ++x) {
    EXPECT_EQ(rig.screen.At(x, 1).ch, kShade) << x;
    EXPECT_EQ(rig.screen.At(x, 4).ch, kShade) << x;
  }
  for (int y = 1; y <= 4; ++y) {
    EXPECT_EQ(rig.screen.At(1, y).ch, kShade);
    EXPECT_EQ(rig.screen.At(47, y).ch, kShade);
  }
  EXPECT_EQ(rig.screen.At(2, 2).ch, ' ');
  EXPECT_EQ(rig.screen.At(2, 2).bg, colour::kCyan);
  EXPECT_EQ(rig.screen.At(46, 3).bg, colour::kCyan);
  EXPECT_EQ(rig.screen.At(48, 2).bg, colour::kBlue);  // outside the box
  EXPECT_EQ(rig.screen.At(1, 5).bg, colour::kBlue);   // row 5 is left free
  EXPECT_EQ(rig.screen.At(1, 5).ch, ' ');
  // The window is the whole screen again, and nothing scrolled.
  EXPECT_EQ(rig.screen.WindowLeft(), 1);
  EXPECT_EQ(rig.screen.WindowBottom(), 25);
  EXPECT_EQ(rig.screen.At(1, 1).ch, kShade);
}

TEST(DrawFramedBox, ColourLettersAndBlackAndWhite) {
  struct Case {
    BoxColour box;
    char monitor;
    int background;
  };
  const Case cases[] = {
      {BoxColour::kCyan, 'C', colour::kCyan},     {BoxColour::kMagenta, 'C', colour::kMagenta},
      {BoxColour::kRed, 'C', colour::kRed},       {BoxColour::kCyan, 'B', colour::kBlack},
      {BoxColour::kMagenta, 'B', colour::kBlack}, {BoxColour::kRed, 'B', colour::kBlack}};
  for (const Case& c : cases) {
    test::Rig rig;
    rig.program.Settings.monitorType = c.monitor;
    rig.screen.TextBackground(colour::kBlue);
    DrawFramedBox(rig.program, 10, 5, 20, 4, c.box);
    EXPECT_EQ(rig.screen.At(15, 7).bg, c.background) << static_cast<int>(c.box) << c.monitor;
  }
}

TEST(DrawWarningBox, WritesBothLinesAtTheirColumns) {
  test::Rig rig;
  DrawWarningBox(rig.program, 46, 20, "WARNING !", 12, "Unable to write to disk");
  EXPECT_EQ(rig.Row(2).substr(19, 9), "WARNING !");
  EXPECT_EQ(rig.Row(3).substr(11, 23), "Unable to write to disk");
  EXPECT_EQ(rig.screen.At(20, 2).bg, colour::kRed);
}

TEST(ClearToEnd, ClearsTheRestOfTheScreenAndKeepsTheCursor) {
  test::Rig rig;
  for (int y = 1; y <= 25; ++y) {
    rig.screen.GotoXY(1, y);
    rig.screen.Write(std::string(80, 'x'));
  }
  rig.screen.GotoXY(11, 20);
  ClearToEnd(rig.program.screen);
  EXPECT_EQ(rig.Line(20), std::string(10, 'x'));
  for (int y = 21; y <= 25; ++y) EXPECT_EQ(rig.Line(y), "") << y;
  EXPECT_EQ(rig.Line(19), std::string(80, 'x'));
  EXPECT_EQ(rig.screen.WhereX(), 11);
  EXPECT_EQ(rig.screen.WhereY(), 20);
}

TEST(BlankRect, WritesSpacesFromTheWindowCorner) {
  test::Rig rig;
  rig.screen.Write(std::string(80 * 5, 'x'));
  rig.screen.TextBackground(colour::kBlue);
  BlankRect(rig.program.screen, 4, 47);
  EXPECT_EQ(rig.Row(4), std::string(47, ' ') + std::string(33, 'x'));
  EXPECT_EQ(rig.Row(5), std::string(80, 'x'));
  EXPECT_EQ(rig.screen.At(47, 4).bg, colour::kBlue);
}

TEST(WaitSpaceOrEsc, OnlySpaceOrEscEndTheWait) {
  test::Rig rig;
  rig.keys.Type("ab").Press(13).Extended(72).Type(" ");
  WaitSpaceOrEsc(rig.program);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
  EXPECT_EQ(rig.program.EscapeFlag, 0);

  rig.keys.Type("q").Press(27).Type(" ");
  WaitSpaceOrEsc(rig.program);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(rig.keys.Remaining(), 1u);
}

TEST(WaitSpaceOrEsc, TheSecondCodeOfAnExtendedKeyCountsAsAKey) {
  test::Rig rig;
  rig.keys.Press(0).Press(32);  // an extended key whose code is 32
  WaitSpaceOrEsc(rig.program);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

}  // namespace
}  // namespace mwq
