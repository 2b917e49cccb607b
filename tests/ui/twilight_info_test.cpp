/*
 * Shows the twilight page on a test rig and checks its text, its colours and the keys that close
 * it. The page waits for a key before it returns, so a closing key is queued first, and the screen
 * is read after the return. Page columns and rows are turned into screen positions by adding 3 and
 * 2.
 */
#include "ui/twilight_info.h"

#include <gtest/gtest.h>

#include "support/rig.h"
#include "ui/colours.h"

namespace mwq {
namespace {

// The page's 20 rows as they stand in the window at columns 4..76, rows 3..22.
std::string PageRow(const test::Rig& rig, int row) { return rig.Row(row + 2).substr(3, 73); }

// PageRow gives 73 characters with the blanks at the end, so a shorter expected line is filled up
// before the two are compared. A longer one would be cut to 73.
std::string Padded(std::string text) {
  text.resize(73, ' ');
  return text;
}

TEST(ShowTwilightInfo, TheFinalPage) {
  test::Rig rig;
  rig.keys.Type(" ");
  ShowTwilightInfo(rig.program);
  const std::string expected[20] = {
      "                         INFORMATION ON TWILIGHT                         ",
      "",
      " At extreme latitudes, twilight persists between sunset and the next",
      " sunrise for certain months of the year. Under these circumstances, Fajr",
      " and Isha times cannot be calculated in the usual way (indicated by ?\?).",
      " One of four methods may be used to provide alternative Fajr/Isha times:",
      "",
      " 1.Nearest Latitude (Aqrab Al-Balad): The sunset to Isha interval for",
      " latitude 48 degrees is added to local sunset to get local Isha time.",
      " 2.Nearest Day (Aqrab Al-Ayyam): The local Fajr/Isha times for the last",
      " day when twilight does not persist between sunset and sunrise are used.",
      " 3.Middle of Night (Nisf Al-Lail): The sunset-sunrise interval is split",
      " into two halves. Isha starts before midpoint, Fajr starts after midpoint",
      " 4.One seventh Night (Sube Al-Lail): The sunset-sunrise interval is split",
      " into 7 segments. Isha starts after 1 segment, Fajr starts after 6.",
      "",
      " The same method must be used for both fasting and prayer!  This program ",
      " uses method 4 which may be activated by changing the Default settings.  ",
      "",
      "               Press SPACE BAR to return to Main Menu...",
  };
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(PageRow(rig, row), Padded(expected[row - 1])) << row;

  // Page cell (5, 8) is screen cell (8, 10).
  const auto cell = [&](int column, int row) { return rig.screen.At(column + 3, row + 2); };
  EXPECT_EQ(cell(10, 1).bg, colour::kMagenta);
  EXPECT_EQ(cell(10, 2).bg, colour::kCyan);
  EXPECT_EQ(cell(10, 3).fg, colour::kWhite);
  EXPECT_EQ(cell(5, 8).fg, colour::kYellow);  // method heading
  // The colour changes within the row: the heading ends at column 37, so column 5 is inside it and
  // column 45 is past it.
  EXPECT_EQ(cell(45, 8).fg, colour::kWhite);  // method text
  EXPECT_EQ(cell(5, 9).fg, colour::kWhite);
  EXPECT_EQ(cell(5, 14).fg, colour::kYellow);
  EXPECT_EQ(cell(45, 14).fg, colour::kWhite);
  EXPECT_EQ(cell(1, 17).bg, colour::kBlue);
  EXPECT_EQ(cell(73, 18).bg, colour::kBlue);
  EXPECT_EQ(cell(1, 19).bg, colour::kCyan);
  EXPECT_EQ(cell(1, 20).bg, colour::kCyan);
  // The box frame and its shadow.
  EXPECT_EQ(rig.screen.At(3, 2).ch, 176);
  // The frame stands one cell outside the page, on columns 3 and 77 and rows 2 and 23. The shadow
  // is looked for two columns and one row beyond that corner.
  EXPECT_EQ(rig.screen.At(77, 23).ch, 176);
  EXPECT_EQ(rig.screen.At(79, 24).bg, colour::kBlack);
}

TEST(ShowTwilightInfo, OnlySpaceOrEscReturn) {
  test::Rig rig;
  // Had one of the earlier keys closed the page, the Escape would still be queued and the flag not
  // set.
  rig.keys.Type("a\r").Extended(72).Press(27);
  ShowTwilightInfo(rig.program);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

TEST(ShowTwilightInfo, BlackAndWhiteKeepsTheBlueNoticeAndCyanPrompt) {
  test::Rig rig;
  rig.program.Settings.monitorType = 'B';
  rig.keys.Type(" ");
  ShowTwilightInfo(rig.program);
  const auto cell = [&](int column, int row) { return rig.screen.At(column + 3, row + 2); };
  EXPECT_EQ(cell(10, 1).bg, colour::kBlack);
  EXPECT_EQ(cell(10, 5).bg, colour::kBlack);
  // Black replaces the magenta title and the cyan body, but the notice and the prompt keep the
  // colours they have on a colour monitor.
  EXPECT_EQ(cell(10, 17).bg, colour::kBlue);
  EXPECT_EQ(cell(10, 20).bg, colour::kCyan);
}

}  // namespace
}  // namespace mwq
