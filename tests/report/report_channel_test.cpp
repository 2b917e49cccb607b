#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_channel.h"
#include "platform/printer_channel.h"
#include "report/report_output.h"
#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;

// A copy dropped without Close (an early return, an exception) keeps what was
// written: the file is put in place, the print job is submitted.
TEST(ReportChannelTest, DroppedCopiesKeepTheirText) {
  test::TempFolder folder;
  HeadlessPrinter printer;
  {
    FileChannel file(folder.path() / "LONDON.JAN");
    ASSERT_TRUE(file.IsOpen());
    file.Write("day 1\r\n");
    PrinterChannel job(printer);
    job.Write("day 1\r\n");
  }
  EXPECT_EQ(test::ReadFileOrEmpty(folder.path() / "LONDON.JAN"), "day 1\r\n");
  EXPECT_EQ(printer.textJobs, (std::vector<std::string>{"day 1\r\n"}));
}

TEST(ReportChannelTest, ClosedOnceOnly) {
  test::TempFolder folder;
  HeadlessPrinter printer;
  PrinterChannel job(printer);
  job.Write("a");
  EXPECT_TRUE(job.Close());
  EXPECT_TRUE(job.Close());
  FileChannel file(folder.path() / "X.JAN");
  file.Write("b");
  EXPECT_TRUE(file.Close());
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(printer.textJobs.size(), 1u);
  EXPECT_EQ(test::ReadFileOrEmpty(folder.path() / "X.JAN"), "b");
}

TEST(ReportChannelTest, OpeningAFileInAMissingFolderFails) {
  test::Rig rig;
  rig.program.OutputTarget = "LONDON.JAN";
  rig.program.folder = rig.folder.path() / "missing";
  OpenReportOutput(rig.program);
  EXPECT_NE(rig.program.LastIOResult, 0);
  EXPECT_EQ(rig.program.ReportOutput, nullptr);
  PrintLine(rig.program, "nowhere");  // no copy open: nothing happens
}

// A new copy first finishes one that a stopped run left open.
TEST(ReportChannelTest, OpeningFinishesAnOpenCopy) {
  test::Rig rig;
  Program& p = rig.program;
  p.OutputTarget = "PRN";
  OpenReportOutput(p);
  PrintLine(p, "first");
  p.OutputTarget = "LONDON.JAN";
  OpenReportOutput(p);
  PrintLine(p, "second");
  CloseReportOutput(p);
  EXPECT_EQ(rig.printer.textJobs, (std::vector<std::string>{"first\r\n"}));
  EXPECT_EQ(test::ReadFileOrEmpty(rig.folder.path() / "LONDON.JAN"), "second\r\n");
  EXPECT_EQ(p.LastIOResult, 0);
}

}  // namespace
}  // namespace mwq
