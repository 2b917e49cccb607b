/*
 * Feeds AskDestination scripted keys on a fresh rig and checks the state it leaves for the report
 * code. OutputTarget ends up empty for the screen, "PRN" for the printer, or a file name built
 * from the worked place and CurrentDate. A destination that cannot be used falls back to the empty
 * target after a red warning box and one recorded pause. Keys, place and date must be set before
 * the call, which reads them all.
 */
#include "report/destination.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "report/report_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kQuestion = "Printout (P),   Save to Disc (D)   or   Screen Only (ENTER) ? ";

TEST(DestinationTest, EnterMeansScreenOnly) {
  test::Rig rig;
  rig.screen.WriteLn("left over");
  // A stale name, so the empty target below can come only from the call.
  rig.program.OutputTarget = "OLD.JAN";
  rig.keys.Press(13);
  AskDestination(rig.program, RunKind::kDay);
  EXPECT_EQ(rig.program.OutputTarget, "");
  EXPECT_EQ(rig.Line(1), "") << "the screen is cleared";
  EXPECT_EQ(rig.Row(8).substr(0, kQuestion.size()), kQuestion);
  // The question sits on row 8 and the answer ends that line, so the disc messages of the later
  // tests start on row 9.
  EXPECT_EQ(rig.screen.WhereY(), 9);
  EXPECT_EQ(rig.program.EscapeFlag, 0);
}

TEST(DestinationTest, OtherAndExtendedKeysAreIgnored) {
  test::Rig rig;
  rig.keys.Type("x").Extended(key::kF1).Extended(80).Type("p");  // 80: the scan code of Down, also 'P'
  AskDestination(rig.program, RunKind::kDay);
  EXPECT_EQ(rig.program.OutputTarget, "PRN");
  // Had 80 been taken for 'P', the target would still be PRN, but the final p would be left in the
  // queue.
  EXPECT_EQ(rig.keys.Remaining(), 0u);
  EXPECT_TRUE(rig.delay.pauses.empty());
}

TEST(DestinationTest, EscapeSetsTheFlag) {
  test::Rig rig;
  rig.keys.Press(27);
  AskDestination(rig.program, RunKind::kMonth);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  // The target is empty just as after ENTER; EscapeFlag is what tells the two apart.
  EXPECT_EQ(rig.program.OutputTarget, "");
}

TEST(DestinationTest, PrinterNotReady) {
  test::Rig rig;
  rig.printer.ready = false;
  rig.keys.Type("P");
  AskDestination(rig.program, RunKind::kDay);
  EXPECT_EQ(rig.program.OutputTarget, "");
  // Offsets into Row count from 0 and screen.At counts from 1, so offset 19 is screen column 20.
  EXPECT_EQ(rig.Row(2).substr(19, 9), "WARNING !");
  EXPECT_EQ(rig.Row(3).substr(11, 24), "The Printer is not ready");
  EXPECT_EQ(rig.screen.At(2, 2).bg, 4) << "red box";
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{2000}));
  // The box is drawn on background 4; the menu's 1 must be back for whatever is written next.
  EXPECT_EQ(rig.screen.CurrentBackground(), 1);
}

TEST(DestinationTest, DiscNamesTheFileAndLeavesAnOldOneWhole) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program, "ST ALBANS");
  // The name is six letters of the place without its blank, then the day and the month: STALBA + 5
  // + .JUN. A two-digit day makes eight characters before the dot.
  rig.program.CurrentDate = {5, 6, 1994, 0};
  test::WriteFile(rig.folder.path() / "STALBA5.JUN", "an older copy\r\n");
  rig.keys.Type("dy");
  AskDestination(rig.program, RunKind::kDay);
  EXPECT_EQ(rig.Line(9), "Data will be saved as a file called STALBA5.JUN");
  EXPECT_EQ(rig.Line(10), "STALBA5.JUN already exists. Replace it (Y/N) ? Y");
  EXPECT_EQ(rig.program.OutputTarget, "STALBA5.JUN");
  EXPECT_EQ(rig.program.LastIOResult, 0);
  EXPECT_TRUE(rig.delay.pauses.empty());
  // The writability test leaves nothing behind and does not empty the old copy.
  EXPECT_EQ(test::FolderEntries(rig.folder.path()), (std::vector<std::string>{"STALBA5.JUN"}));
  EXPECT_EQ(test::ReadFileOrEmpty(rig.folder.path() / "STALBA5.JUN"), "an older copy\r\n");
}

TEST(DestinationTest, MonthFileName) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program, "GREENWICH");
  rig.program.CurrentDate = {1, 1, 1994, 0};
  rig.keys.Type("D");
  AskDestination(rig.program, RunKind::kMonth);
  EXPECT_EQ(rig.Line(9), "Data will be saved as a file called GREENW.JAN");
  // A month's file leaves out the day, although CurrentDate holds day 1.
  EXPECT_EQ(rig.program.OutputTarget, "GREENW.JAN");
}

// A folder that is gone, or a folder standing where the file would go (root
// ignores permissions, so these are the failures a test can make).
TEST(DestinationTest, DiscNotWritable) {
  for (bool folderGone : {true, false}) {
    test::Rig rig;
    test::SetWorkedPlace(rig.program);
    // Day 15 gives LONDON15.JUN, which must match the directory created below, or nothing would
    // stand in the way in the second case.
    rig.program.CurrentDate = {15, 6, 1994, 0};
    if (folderGone)
      rig.program.folder = rig.folder.path() / "missing";
    else
      fs::create_directory(rig.folder.path() / "LONDON15.JUN");
    // No answer to a replace question is queued: both cases must go straight to the warning.
    rig.keys.Type("D");
    AskDestination(rig.program, RunKind::kDay);
    EXPECT_EQ(rig.program.OutputTarget, "") << folderGone;
    EXPECT_NE(rig.program.LastIOResult, 0);
    EXPECT_EQ(rig.Row(2).substr(19, 9), "WARNING !");
    EXPECT_EQ(rig.Row(3).substr(11, 23), "Unable to write to disk");
    EXPECT_EQ(rig.delay.pauses, (std::vector<int>{3000}));
    EXPECT_EQ(rig.screen.CurrentBackground(), 1);
  }
}

}  // namespace
}  // namespace mwq
