#include "report/formatters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/printer_channel.h"
#include "report/report_output.h"
#include "support/rig.h"

namespace mwq {
namespace {

// Records what would be drawn; every character is 8 pixels wide.
class RecordingGraphicsText : public GraphicsText {
 public:
  void OutTextXY(int x, int y, std::string_view text) override {
    drawn.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + std::string(text));
  }
  int TextWidth(std::string_view text) override { return 8 * static_cast<int>(text.size()); }
  std::vector<std::string> drawn;
};

TEST(FormattersTest, ShowAngleInTextModeWritesAtTheCursor) {
  test::Rig rig;
  rig.screen.GotoXY(5, 3);
  ShowAngle(rig.program.screen, -33.87, 'N', 'S', 'T', 0, 0);
  ShowAngle(rig.program.screen, 0.0, 'E', 'W', 'T', 0, 0);
  EXPECT_EQ(rig.Line(3), "    33:52S0:00");
  EXPECT_EQ(rig.screen.WhereY(), 3) << "no line end";
}

TEST(FormattersTest, ShowAngleInGraphicsModeDrawsTheLetterAfterTheDigits) {
  test::Rig rig;
  RecordingGraphicsText graphics;
  ShowAngle(rig.program.screen, 51.5333, 'N', 'S', 'G', 100, 40, &graphics);
  ShowAngle(rig.program.screen, 0.0, 'E', 'W', 'G', 10, 20, &graphics);
  EXPECT_EQ(graphics.drawn, (std::vector<std::string>{"100,40:51:32", "140,40:N", "10,20:0:00"}));
  EXPECT_EQ(rig.Line(1), "") << "nothing on the text screen";
}

TEST(FormattersTest, ShowAngleInGraphicsModeWithoutAGraphicsScreenDrawsNothing) {
  test::Rig rig;
  ShowAngle(rig.program.screen, 51.5, 'N', 'S', 'G', 100, 40);
  EXPECT_EQ(rig.Line(1), "");
  EXPECT_EQ(rig.screen.WhereX(), 1);
}

TEST(FormattersTest, ShowClockTimeEndsTheLineOnlyWithoutATail) {
  test::Rig rig;
  ShowClockTime(rig.program.screen, 6, 2, 2, "  ");
  ShowClockTime(rig.program.screen, 13, 44, 2, "");
  ShowClockTime(rig.program.screen, 9, 3, 1, "h");
  EXPECT_EQ(rig.Row(1).substr(0, 12), " 6:02  13:44");
  EXPECT_EQ(rig.Line(2), "9:03h");
  EXPECT_EQ(rig.screen.WhereY(), 2);
}

TEST(FormattersTest, PrintWritersGoToTheCopyWithCrLf) {
  test::Rig rig;
  Program& p = rig.program;
  p.ReportOutput = std::make_unique<PrinterChannel>(p.printer);
  PrintClockTime(p, 6, 2, 2, "  ");
  PrintClockTime(p, 18, 4, 2, "");
  PrintAngle(p, -0.16, 'E', 'W');
  PrintSpaces(p, 3);
  PrintSpaces(p, 0);
  PrintSpaces(p, -2);
  PrintAngle(p, 0.0, 'E', 'W');
  CloseReportOutput(p);
  ASSERT_EQ(rig.printer.textJobs.size(), 1u);
  EXPECT_EQ(rig.printer.textJobs[0], " 6:02  18:04\r\n0:10W   0:00");
  EXPECT_EQ(rig.Line(1), "") << "nothing on the screen";
}

}  // namespace
}  // namespace mwq
