#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cups/cups_printer.h"
#include "cups/private_cupsd.h"
#include "graph/graph_fixture.h"
#include "graphics_kit/dump_decoder.h"
#include "graphics_kit/graphics_print.h"
#include "platform/headless.h"
#include "program/program.h"
#include "support/rig.h"

namespace mwq {
namespace {

// The year graph printed from its key line through the real spooler: the
// raw job the backend receives is the dump exactly, every byte of it.
class GraphDumpThroughCups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string why = test::WhyNoPrivateCupsd(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(server_.Start(), "");
    ASSERT_EQ(server_.Run({"lpadmin", "-d", test::PrivateCupsd::kQueue}), 0) << server_.Log();
  }

  test::PrivateCupsd server_;
  CupsPrinter printer_;
};

// The graph of the worked place, printed with `dialog` at its key line.
struct PrintedGraph {
  explicit PrintedGraph(Printer& printer) : program(screen, keys, delay, printer, folder.path(), &graphics) {}
  void Run(const std::string& dialog) {
    test::SetWorkedPlace(program);
    test::SetDate(program, 1, 1, 1994);
    test::StoreCurrentPlaceInAtlas(program);
    program.MenuChoice = 3;
    keys.Type("\r").Type(dialog).Type(" ");
    DrawPrayerGraph(program);
  }
  test::TempFolder folder;
  TextScreen screen;
  HeadlessKeyboard keys{&screen};
  HeadlessDelay delay;
  HeadlessGraphicsBackend backend;
  GraphicsScreen graphics{&backend};
  Program program;
};

TEST_F(GraphDumpThroughCups, RawDumpsArriveByteForByte) {
  const std::vector<std::string> dialogs = {"PEP", "PHL"};
  std::vector<std::string> expected;
  for (const std::string& dialog : dialogs) {
    HeadlessPrinter capture;
    PrintedGraph reference(capture);
    reference.Run(dialog);
    ASSERT_EQ(capture.rawJobs.size(), 1u) << dialog;
    expected.push_back(capture.rawJobs[0]);

    PrintedGraph graph(printer_);
    graph.Run(dialog);
    EXPECT_TRUE(graph.delay.pauses.empty()) << "a message was shown for " << dialog;
  }
  const std::vector<std::string> jobs = server_.WaitForJobs(dialogs.size());
  ASSERT_EQ(jobs.size(), dialogs.size()) << server_.Log();
  EXPECT_EQ(jobs[0].size(), expected[0].size());
  EXPECT_TRUE(jobs[0] == expected[0]) << "the ESC/P dump changed on its way";
  EXPECT_TRUE(jobs[1] == expected[1]) << "the PCL dump changed on its way";
  // And what arrived is the picture.
  PrintedGraph picture(printer_);
  picture.Run("");
  picture.graphics.SetViewPort(1, 471, 638, 479, true);  // the key line, cleared while printing
  picture.graphics.ClearViewPort();
  const test::DecodedDump dots = test::DecodeEscP(jobs[0], true);
  ASSERT_EQ(dots.error, "");
  EXPECT_EQ(test::CompareWithScreen(dots, picture.graphics).wrong, 0);
  EXPECT_GT(dots.nonZeroBytes, 1000);
}

}  // namespace
}  // namespace mwq
