#include "app/chosen_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics_screen.h"

namespace mwq {
namespace {

constexpr const char* kNoDisplay = "no graphics display: DISPLAY is not set";
constexpr const char* kNoSixel = "the terminal draws no sixel images";

// A window and a terminal that fail or open as the case says.
struct Backends {
  Backends(bool windowOpens, bool terminalOpens) {
    if (!windowOpens) window.openResult = {graph_result::kNotDetected, kNoDisplay};
    if (!terminalOpens) terminal.openResult = {graph_result::kNotDetected, kNoSixel};
  }
  HeadlessGraphicsBackend window, terminal;
  GraphicsScreen screen;
};

TEST(ChosenGraphics, EachModeTriesItsBackEndsInTurn) {
  struct Case {
    GraphicsMode mode;
    bool windowOpens, terminalOpens;
    int windowOpened, terminalOpened;  // Open calls each got
    int code;
    std::string message;
  };
  const Case kCases[] = {
      {GraphicsMode::kDefault, true, true, 1, 0, graph_result::kOk, ""},
      {GraphicsMode::kDefault, false, true, 1, 1, graph_result::kOk, ""},
      {GraphicsMode::kDefault, false, false, 1, 1, graph_result::kNotDetected,
       std::string(kNoDisplay) + "; " + kNoSixel},
      {GraphicsMode::kWindow, true, true, 1, 0, graph_result::kOk, ""},
      {GraphicsMode::kWindow, false, true, 1, 0, graph_result::kNotDetected,
       std::string(kNoDisplay) + " (in a sixel terminal: --graphics terminal)"},
      {GraphicsMode::kTerminal, true, true, 0, 1, graph_result::kOk, ""},
      {GraphicsMode::kTerminal, true, false, 0, 1, graph_result::kNotDetected,
       std::string(kNoSixel) + " (with a display: --graphics window)"},
      {GraphicsMode::kNone, true, true, 0, 0, graph_result::kNotDetected,
       "graphics are off (--graphics none): try --graphics window or terminal"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.windowOpens * 2 + c.terminalOpens);
    Backends b(c.windowOpens, c.terminalOpens);
    ChosenGraphics chosen(c.mode, b.window, b.terminal);
    const GraphicsStatus status = chosen.Open(b.screen);
    EXPECT_EQ(status.code, c.code);
    EXPECT_EQ(status.message, c.message);
    EXPECT_EQ(b.window.opens, c.windowOpened);
    EXPECT_EQ(b.terminal.opens, c.terminalOpened);
  }
}

// Present and Close reach the back-end that opened, and only it; after a
// failed open they reach nothing.
TEST(ChosenGraphics, OnlyTheOpenBackEndIsPresentedAndClosed) {
  Backends b(false, true);
  ChosenGraphics chosen(GraphicsMode::kDefault, b.window, b.terminal);
  ASSERT_EQ(chosen.Open(b.screen).code, graph_result::kOk);
  chosen.Present();
  chosen.Close();
  chosen.Close();  // a second close is harmless
  chosen.Present();
  EXPECT_EQ(b.terminal.presents, 1);
  EXPECT_EQ(b.terminal.closes, 1);
  EXPECT_EQ(b.window.presents + b.window.closes, 0);

  Backends none(false, false);
  ChosenGraphics failed(GraphicsMode::kDefault, none.window, none.terminal);
  EXPECT_NE(failed.Open(none.screen).code, graph_result::kOk);
  failed.Present();
  failed.Close();
  EXPECT_EQ(none.window.presents + none.window.closes + none.terminal.presents + none.terminal.closes, 0);
}

}  // namespace
}  // namespace mwq
