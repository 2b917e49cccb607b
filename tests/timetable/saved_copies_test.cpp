#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "report/report_fixture.h"
#include "support/rig.h"
#include "timetable/calculation_drivers.h"
#include "timetable/menu_runs.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kOlderTable = "an older, complete timetable\r\n";

// ESC at the custom-line question abandons the copy: the older file stays
// byte for byte, and nothing else is left in the folder.
TEST(SavedCopiesTest, EscapeAtTheCustomLineKeepsTheOlderFile) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program, "GREENWICH");
  const fs::path file = rig.folder.path() / "GREENW.JAN";
  test::WriteFile(file, kOlderTable);
  rig.keys.Type("DY").Press(27);  // save, replace, then ESC at the custom line
  test::ReportMonth(rig.program, 1, 1994);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(test::ReadFileOrEmpty(file), kOlderTable);
  EXPECT_EQ(test::FolderEntries(rig.folder.path()), (Lines{"GREENW.JAN"}));
}

// GREENWOOD after GREENWICH: both save January as GREENW.JAN.
TEST(SavedCopiesTest, ASecondTownSharingTheNameAsksFirst) {
  for (const char* answer : {"N", "\r", "\x1b", "Y"}) {
    test::Rig rig;
    test::SetWorkedPlace(rig.program, "GREENWICH");
    rig.keys.Type("DN");
    ASSERT_EQ(test::ReportMonth(rig.program, 1, 1994), 31);
    const fs::path file = rig.folder.path() / "GREENW.JAN";
    const std::string first = test::ReadFileOrEmpty(file);
    ASSERT_NE(first.find("GREENWICH"), std::string::npos);

    test::SetWorkedPlace(rig.program, "GREENWOOD");
    rig.keys.Type("D").Type(answer).Type(std::string(answer) == "Y" ? "N" : "").Press(13);
    ASSERT_EQ(test::ReportMonth(rig.program, 1, 1994), 31) << answer;
    EXPECT_EQ(rig.program.EscapeFlag, 0) << "the run goes on";
    const std::string after = test::ReadFileOrEmpty(file);
    if (std::string(answer) == "Y") {
      EXPECT_NE(after.find("GREENWOOD"), std::string::npos);
      EXPECT_NE(after.find("NOTES:"), std::string::npos) << "replaced whole";
    } else {
      EXPECT_EQ(after, first) << "answer " << static_cast<int>(answer[0]);
    }
    EXPECT_EQ(test::FolderEntries(rig.folder.path()), (Lines{"GREENW.JAN"}));
  }
}

TEST(SavedCopiesTest, TheQuestionReadsAsItShould) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program, "GREENWOOD");
  test::WriteFile(rig.folder.path() / "GREENW.JAN", kOlderTable);
  rig.keys.Type("D");
  EXPECT_THROW(test::ReportMonth(rig.program, 1, 1994), KeysExhausted);
  EXPECT_EQ(rig.Line(9), "Data will be saved as a file called GREENW.JAN");
  EXPECT_EQ(rig.Line(10), "GREENW.JAN already exists. Replace it (Y/N) ?");
}

// A process killed in the middle of a save leaves the old file whole and no
// file of a name the user never asked for.
TEST(SavedCopiesTest, AKillDuringASaveLeavesNoTemporaryFile) {
  test::TempFolder folder;
  const fs::path file = folder.path() / "GREENW.JAN";
  test::WriteFile(file, kOlderTable);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFileWriter writer(file);
    writer.Write(std::string(100000, 'x'));
    raise(SIGKILL);  // as kill -9 would, before the copy is put in place
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(test::ReadFileOrEmpty(file), kOlderTable);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, (Lines{"GREENW.JAN"}));
}

// Where unnamed files are refused, a killed run's named temporary files go at
// the next start; the user's own files, whatever their names, stay.
TEST(SavedCopiesTest, StaleTemporaryFilesGoAtStartUp) {
  test::TempFolder folder;
  for (const char* name : {"GREENW.JAN.mwqtmpAb12Cd", "DATA.MWQ.mwqtmpzzzzzz", "notes.mwqtmp", "A.tmp123456",
                           "GREENW.JAN.mwqtmpAb12Cde"})
    test::WriteFile(folder.path() / name, "x");
  RemoveStaleTemporaryFiles(folder.path());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Lines{"A.tmp123456", "GREENW.JAN.mwqtmpAb12Cde", "notes.mwqtmp"}));
}

}  // namespace
}  // namespace mwq
