/*
 * Sends jobs through CupsPrinter to a private CUPS server and compares what arrives there with
 * what was submitted. The expected report text comes from running the same report against a
 * capturing printer, so the two copies can be compared whole. A fresh server has no default
 * destination, so a test has to name one with lpadmin before it can print.
 */
#include "cups/cups_printer.h"

#include <gtest/gtest.h>

#include "cups/private_cupsd.h"
#include "platform/headless.h"
#include "program/program.h"
#include "report/report_fixture.h"
#include "support/rig.h"
#include "timetable/menu_runs.h"

namespace mwq {
namespace {

// A day report printed through the real spooler: the bytes the backend
// receives must be the copy exactly, CR LF line ends and all.
class CupsPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here, or a failed assertion below, keeps the test body from running without a
    // server.
    if (std::string why = test::WhyNoPrivateCupsd(); !why.empty()) GTEST_SKIP() << why;
    const std::string why = server_.Start();
    ASSERT_EQ(why, "");
  }

  // Members are destroyed in reverse order, so the server outlives the printer; the printer is
  // also constructed before SetUp starts the server.
  test::PrivateCupsd server_;
  CupsPrinter printer_;
};

// The copy the report writes for the worked day, from a capturing printer.
std::string ExpectedDayCopy() {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.keys.Type("P");
  test::ReportOneDay(rig.program, 1, 1, 1994);
  // at(0) throws if nothing was captured, which fails the test instead of reading past the end.
  return rig.printer.textJobs.at(0);
}

TEST_F(CupsPrinterTest, DayReportReachesTheBackendUnchanged) {
  ASSERT_EQ(server_.Run({"lpadmin", "-d", test::PrivateCupsd::kQueue}), 0) << server_.Log();
  ASSERT_TRUE(printer_.Ready()) << server_.Log();

  test::TempFolder folder;
  TextScreen screen;
  HeadlessKeyboard keys(&screen);
  HeadlessDelay delay;
  Program p(screen, keys, delay, printer_, folder.path());
  test::SetWorkedPlace(p);
  // Lower case here and upper case in the reference run, so equal copies also show that both keys
  // give the same report.
  keys.Type("p");
  test::ReportOneDay(p, 1, 1, 1994);
  EXPECT_TRUE(delay.pauses.empty()) << "a warning was shown:\n" << ScreenDump(screen);
  EXPECT_EQ(p.LastIOResult, 0);

  const std::vector<std::string> jobs = server_.WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u) << server_.Log();
  const std::string expected = ExpectedDayCopy();
  EXPECT_EQ(jobs[0], expected);
  const std::vector<std::string> lines = test::CrLfLines(jobs[0]);
  ASSERT_GE(lines.size(), 5u);
  // Literal lines catch a mistake that both runs would share and the comparison above would miss.
  EXPECT_EQ(lines[1], "Start of prayer times at LONDON on Sat 1 January 1994 :-");
  EXPECT_EQ(lines[3], "   Fajr................... 6:02");
}

TEST_F(CupsPrinterTest, RawJobsArriveByteForByte) {
  ASSERT_EQ(server_.Run({"lpadmin", "-d", test::PrivateCupsd::kQueue}), 0) << server_.Log();
  std::string bytes = "\x1b@\x1bK";
  // The string holds 4 + 256 = 260 bytes, including NUL, CR and LF, so cutting at a NUL or
  // converting line ends would show.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  ASSERT_TRUE(printer_.SubmitRaw(bytes)) << server_.Log();
  ASSERT_TRUE(printer_.SubmitText("second\r\n")) << server_.Log();
  const std::vector<std::string> jobs = server_.WaitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u) << server_.Log();
  EXPECT_EQ(jobs[0], bytes);
  EXPECT_EQ(jobs[1], "second\r\n");
}

// Ready only with a default destination that is not stopped and takes jobs.
TEST_F(CupsPrinterTest, ReadyFollowsTheDefaultQueueState) {
  EXPECT_FALSE(printer_.Ready()) << "no default destination yet";
  EXPECT_FALSE(printer_.SubmitText("lost\r\n"));
  ASSERT_EQ(server_.Run({"lpadmin", "-d", test::PrivateCupsd::kQueue}), 0) << server_.Log();
  EXPECT_TRUE(printer_.Ready());
  ASSERT_EQ(server_.Run({"cupsdisable", test::PrivateCupsd::kQueue}), 0);
  EXPECT_FALSE(printer_.Ready()) << "stopped";
  // Enabled again first, so that the later refusal can come only from cupsreject.
  ASSERT_EQ(server_.Run({"cupsenable", test::PrivateCupsd::kQueue}), 0);
  EXPECT_TRUE(printer_.Ready());
  ASSERT_EQ(server_.Run({"cupsreject", test::PrivateCupsd::kQueue}), 0);
  EXPECT_FALSE(printer_.Ready()) << "rejecting jobs";
  EXPECT_FALSE(printer_.SubmitText("refused\r\n"));
}

}  // namespace
}  // namespace mwq
