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

// A queue with a driver takes no raw bytes: the graph goes as a PNG picture,
// black on white whichever view is shown, in the orientation asked for; the
// raw queue beside it still gets the dump itself.
TEST_F(GraphDumpThroughCups, APictureQueueGetsAPictureAndTheRawQueueTheDump) {
  ASSERT_EQ(server_.AddPictureQueue(), "");
  ASSERT_EQ(server_.Run({"lpadmin", "-d", test::PrivateCupsd::kPictureQueue}), 0) << server_.Log();
  EXPECT_FALSE(printer_.TakesRaw());
  std::vector<int> backgrounds;
  // Stands in for the PNG encoder: what it was shown, as the picture's bytes.
  auto encoder = [&backgrounds](const GraphicsScreen& g) {
    backgrounds.push_back(g.GetBkColor());
    int set = 0;
    for (int y = 0; y <= g.GetMaxY(); ++y)
      for (int x = 0; x <= g.GetMaxX(); ++x) set += g.GetPixel(x, y) != 0;
    return "\x89PNG\r\n\x1a\n" + std::to_string(set);
  };
  PrintedGraph picture(printer_);
  picture.program.encodePicture = encoder;
  picture.Run("PEL");
  EXPECT_TRUE(picture.delay.pauses.empty());
  EXPECT_EQ(picture.graphics.GetBkColor(), 0) << "the colours were not given back";

  ASSERT_EQ(server_.Run({"lpadmin", "-d", test::PrivateCupsd::kQueue}), 0) << server_.Log();
  EXPECT_TRUE(printer_.TakesRaw());
  HeadlessPrinter capture;
  PrintedGraph reference(capture);
  reference.Run("PEP");
  PrintedGraph raw(printer_);
  raw.program.encodePicture = encoder;
  raw.Run("PEP");

  const std::vector<std::string> jobs = server_.WaitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u) << server_.Log();
  ASSERT_EQ(backgrounds, std::vector<int>{15}) << "the picture was not encoded black on white, once";
  EXPECT_EQ(jobs[0].substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_GT(std::stoi(jobs[0].substr(8)), 1000);
  EXPECT_TRUE(jobs[1] == capture.rawJobs.at(0)) << "the raw queue did not get the ESC/P dump";
  const std::vector<test::PrivateCupsd::JobRecord> records = server_.JobRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].queue, test::PrivateCupsd::kPictureQueue);
  EXPECT_EQ(records[0].format, "image/png");
  EXPECT_EQ(records[1].queue, test::PrivateCupsd::kQueue);
  EXPECT_EQ(records[1].format, "application/vnd.cups-raw");
}

}  // namespace
}  // namespace mwq
