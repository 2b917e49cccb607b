#include "atlas_editor/atlas_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atlas/atlas_file.h"
#include "atlas/atlas_fixture.h"
#include "runs/atlas_index.h"
#include "selection/selection_fixture.h"
#include "ui/colours.h"

namespace mwq {
namespace {

using test::AtlasImage;
using test::CityName;
using test::MakeTown;
using test::Rig;
using test::RunUntilWaiting;

const std::string kRule(79, '=');
const std::string kHeading =
    "      TOWN            COUNTRY          LAT      LONG     REF     HASL   SUMMER?";
const std::string kPrompt = "        PAGE UP/DOWN to browse, SPACE BAR to return to Atlas Menu...";

// n towns CITY01.. stored in reverse name order, loaded and sorted.
void LoadCities(Rig& rig, int n) {
  std::vector<std::string> names;
  for (int i = n; i >= 1; --i) names.push_back(CityName(i));
  test::WriteAtlasOf(rig, names);
  LoadAtlas(rig.program);
  SortAtlasIndex(rig.program);
}

// The screen shows sorted positions first..last, two rows apart from row 5,
// and these arrows.
void ExpectPage(const Rig& rig, int first, int last, bool up, bool down) {
  SCOPED_TRACE("page " + std::to_string(first) + "-" + std::to_string(last));
  EXPECT_EQ(rig.Line(1), kRule);
  EXPECT_EQ(rig.Line(3), kRule);
  EXPECT_EQ(rig.Row(2).substr(3, kHeading.size() - 3), kHeading.substr(3));
  EXPECT_EQ(rig.Row(2).substr(1, 1) + rig.Row(2).substr(kHeading.size()), "  ");
  EXPECT_EQ(rig.screen.At(1, 2).ch, up ? 30 : ' ');
  EXPECT_EQ(rig.screen.At(3, 2).ch, down ? 31 : ' ');
  int row = 5;
  for (int position = first; position <= last; ++position, row += 2) {
    const std::string number = std::to_string(position) + ":";
    EXPECT_EQ(rig.Row(row).substr(0, number.size()), number) << "row " << row;
    EXPECT_EQ(rig.Row(row).substr(5, 6), CityName(position)) << "row " << row;
    EXPECT_EQ(rig.Line(row + 1), "");
  }
  EXPECT_EQ(rig.Line(row), kPrompt);
  EXPECT_EQ(rig.screen.CursorRow(), row);
  EXPECT_EQ(rig.screen.CursorColumn(), 69) << "just after the three dots";
}

struct BrowserTest : ::testing::Test {
  void Browse() {
    RunUntilWaiting([&] { BrowseAtlas(rig.program); });
  }
  Rig rig;
};

TEST_F(BrowserTest, PagesTwentyFiveTownsTenAtATime) {
  LoadCities(rig, 25);
  Browse();
  ExpectPage(rig, 1, 10, false, true);
  EXPECT_EQ(rig.Line(25), kPrompt) << "ten towns put the prompt on the last row";
  struct Step {
    std::uint8_t scan;
    int first, last;
    bool up, down;
  };
  const std::vector<Step> steps = {
      {key::kPgDn, 11, 20, true, true}, {key::kPgDn, 16, 25, true, false}, {key::kPgDn, 16, 25, true, false},
      {key::kPgUp, 6, 15, true, true},  {key::kPgUp, 1, 10, false, true},  {key::kPgUp, 1, 10, false, true},
  };
  // The screen can be read only once the browser waits, so each step runs
  // it afresh with every key so far.
  std::vector<std::uint8_t> scans;
  for (const Step& step : steps) {
    scans.push_back(step.scan);
    Rig fresh;
    LoadCities(fresh, 25);
    for (const std::uint8_t scan : scans) fresh.keys.Extended(scan);
    RunUntilWaiting([&] { BrowseAtlas(fresh.program); });
    ExpectPage(fresh, step.first, step.last, step.up, step.down);
  }
}

TEST_F(BrowserTest, ThreeTownsHaveNoArrowsAndDoNotPage) {
  LoadCities(rig, 3);
  rig.keys.Extended(key::kPgDn).Extended(key::kPgUp).Type("a").Extended(key::kPgDn);
  Browse();
  ExpectPage(rig, 1, 3, false, false);
  EXPECT_EQ(rig.Line(11), kPrompt);
}

TEST_F(BrowserTest, ANameThatStartsAnotherIsListedFirst) {
  test::WriteAtlasOf(rig, {"ABD", "ABC", "AB", "A", "ABCD"});
  LoadAtlas(rig.program);
  SortAtlasIndex(rig.program);
  Browse();
  const char* const sorted[] = {"A   ", "AB  ", "ABC ", "ABCD", "ABD "};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(rig.Row(5 + 2 * i).substr(0, 9), std::to_string(i + 1) + ":   " + sorted[i]);
}

TEST_F(BrowserTest, ShowsEveryFieldOfATownInItsColumn) {
  test::WriteFile(rig.folder.path() / kAtlasFileName,
                  AtlasImage(1, {MakeTown("SYDNEY", -(33 + 52 / 60.0), 151 + 12 / 60.0, 150.0, 0, 0)}));
  LoadAtlas(rig.program);
  SortAtlasIndex(rig.program);
  Browse();
  //                   1    6                 23              39       48       57         67      76
  EXPECT_EQ(rig.Line(5), "1:   SYDNEY           NOWHERE         33:52S   151:12E  150:00E   0        0");
}

TEST_F(BrowserTest, ColoursFollowTheMonitorType) {
  for (const char monitor : {'C', 'B'}) {
    SCOPED_TRACE(monitor);
    Rig local;
    local.program.Settings.monitorType = monitor;
    test::WriteAtlasOf(local, {"ALPHA"});
    LoadAtlas(local.program);
    SortAtlasIndex(local.program);
    RunUntilWaiting([&] { BrowseAtlas(local.program); });
    const int highlight = monitor == 'C' ? colour::kMagenta : colour::kBlue;
    EXPECT_EQ(local.screen.At(10, 2).bg, highlight) << "heading";
    EXPECT_EQ(local.screen.At(10, 7).bg, highlight) << "prompt";
    EXPECT_EQ(local.screen.At(10, 1).bg, colour::kBlue) << "rule";
    EXPECT_EQ(local.screen.At(7, 5).bg, colour::kBlue) << "town";
  }
}

TEST_F(BrowserTest, SpaceReturnsAndEscapeAlsoSetsTheFlag) {
  LoadCities(rig, 3);
  rig.keys.Type(" ");
  BrowseAtlas(rig.program);
  EXPECT_EQ(rig.program.EscapeFlag, 0);
  rig.keys.Press(key::kEscape);
  BrowseAtlas(rig.program);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
}

TEST_F(BrowserTest, AnEmptyAtlasShowsTheFrameAndPrompt) {
  test::WriteFile(rig.folder.path() / kAtlasFileName, AtlasImage(0, {}));
  LoadAtlas(rig.program);
  SortAtlasIndex(rig.program);
  rig.keys.Extended(key::kPgDn);
  Browse();
  ExpectPage(rig, 1, 0, false, false);
}

}  // namespace
}  // namespace mwq
