/*
 * Checks how DrawTownList paints one page of the sorted atlas: which names land on which rows,
 * where the arrows and the mark go, and the colours on a colour and on a black and white screen.
 * FortyTowns fills and sorts the atlas and has to run before the draw. The tests then read
 * characters and colours back from the rig's screen. Row strings count columns from 0 and At
 * counts from 1, so substr(60) and At(61) meet at the same cell.
 */
#include "selection/town_list.h"

#include <gtest/gtest.h>

#include "atlas/atlas_fixture.h"
#include "runs/atlas_index.h"
#include "selection/selection_fixture.h"

namespace mwq {
namespace {

using test::CityName;
using test::MakeTown;
using test::Rig;

// 40 towns stored in reverse order, so the list shows the sort at work.
void FortyTowns(Rig& rig) {
  for (int i = 1; i <= 40; ++i) rig.program.Atlas[i] = MakeTown(CityName(41 - i));
  rig.program.AtlasCount = 40;
  SortAtlasIndex(rig.program);
}

TEST(DrawTownList, ShowsOnePageWithItsArrowsAndTheMark) {
  Rig rig;
  FortyTowns(rig);
  rig.screen.TextColor(14);
  DrawTownList(rig.program, 55, 2, 1, 17, "CITY05");
  for (int row = 2; row <= 18; ++row) {
    EXPECT_EQ(rig.Row(row).substr(60, 6), CityName(row - 1)) << row;
  }
  EXPECT_EQ(rig.Line(19), "") << "no 18th name";
  EXPECT_EQ(rig.screen.At(57, 2).ch, ' ') << "the first town is at the top";
  EXPECT_EQ(rig.screen.At(57, 18).ch, 31) << "more towns below";
  EXPECT_EQ(rig.Row(6).substr(76, 2), "<<");
  EXPECT_EQ(rig.Row(5).substr(76, 2), "  ");
  // The marked name: magenta on light grey; the rest of the list on cyan.
  EXPECT_EQ(rig.screen.At(61, 6).bg, 7);
  EXPECT_EQ(rig.screen.At(61, 6).fg, 5);
  // The six letters of CITY05 fill columns 61 to 66, so column 67 is the first cell past the mark.
  EXPECT_EQ(rig.screen.At(67, 6).bg, 3);
  EXPECT_EQ(rig.screen.At(77, 6).fg, 15);
  EXPECT_EQ(rig.screen.At(61, 5).bg, 3);
  EXPECT_EQ(rig.screen.At(78, 5).bg, 3) << "names are padded to 18 columns";
  EXPECT_EQ(rig.screen.At(79, 5).bg, 0);
}

TEST(DrawTownList, LastPageHasTheUpArrowOnly) {
  Rig rig;
  FortyTowns(rig);
  // Names 24 to 40 are 17, a full page on rows 2 to 18, and no name follows the 40th.
  DrawTownList(rig.program, 55, 2, 24, 40, "NOWHERE");
  EXPECT_EQ(rig.screen.At(57, 2).ch, 30);
  EXPECT_EQ(rig.screen.At(57, 18).ch, ' ');
  EXPECT_EQ(rig.Row(2).substr(60, 6), "CITY24");
  EXPECT_EQ(rig.Row(18).substr(60, 6), "CITY40");
  for (int row = 2; row <= 18; ++row) EXPECT_EQ(rig.Row(row).find("<<"), std::string::npos);
}

TEST(DrawTownList, BlackAndWhiteScreen) {
  Rig rig;
  FortyTowns(rig);
  rig.program.Settings.monitorType = 'B';
  DrawTownList(rig.program, 55, 2, 1, 17, "CITY01");
  EXPECT_EQ(rig.screen.At(61, 2).bg, 7);
  EXPECT_EQ(rig.screen.At(61, 2).fg, 0);
  EXPECT_EQ(rig.screen.At(61, 3).bg, 0);
  EXPECT_EQ(rig.screen.At(70, 2).bg, 0);
}

}  // namespace
}  // namespace mwq
