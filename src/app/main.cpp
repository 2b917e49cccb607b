// Mawqitar: prayer times, Qibla and magnetic declination on an 80 x 25
// colour text screen.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "cli/command_line.h"
#include "cups/cups_printer.h"
#include "platform/event_loop.h"
#include "platform/graphics_screen.h"
#include "platform/terminal_capability.h"
#include "platform/text_screen.h"
#include "program/program.h"
#include "sdl_window/sdl_graphics_window.h"
#include "sdl_window/sdl_key_source.h"
#include "sixel/sixel_terminal_graphics.h"
#include "terminal/terminal.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_presenter.h"

namespace {

using namespace mwq;

enum class GraphicsMode { kDefault, kWindow, kTerminal, kNone };

std::optional<GraphicsMode> ParseGraphicsMode(std::string_view mode) {
  if (mode == "window") return GraphicsMode::kWindow;
  if (mode == "terminal") return GraphicsMode::kTerminal;
  if (mode == "none") return GraphicsMode::kNone;
  return std::nullopt;
}

// How long the terminal has to answer whether it draws sixel images: a
// terminal that answers does so at once, even over a slow link.
constexpr int kAnswerTimeoutMs = 200;

// The graphics back-ends the user's choice allows, tried in turn; the first
// that opens shows the screen. When none opens, the message says what was
// tried and which option could help.
class ChosenGraphics : public GraphicsBackend {
 public:
  ChosenGraphics(GraphicsMode mode, GraphicsBackend& window, GraphicsBackend& terminal) : mode_(mode) {
    if (mode == GraphicsMode::kDefault || mode == GraphicsMode::kWindow) tried_.push_back(&window);
    if (mode == GraphicsMode::kDefault || mode == GraphicsMode::kTerminal) tried_.push_back(&terminal);
  }

  GraphicsStatus Open(const GraphicsScreen& screen) override {
    if (mode_ == GraphicsMode::kNone)
      return {graph_result::kNotDetected,
              "graphics are off (--graphics none): try --graphics window or terminal"};
    std::vector<GraphicsStatus> failures;
    for (GraphicsBackend* backend : tried_) {
      GraphicsStatus status = backend->Open(screen);
      if (status.code == graph_result::kOk) {
        open_ = backend;
        return status;
      }
      failures.push_back(std::move(status));
    }
    GraphicsStatus result = failures.front();
    switch (mode_) {
      case GraphicsMode::kWindow:
        result.message += " (in a sixel terminal: --graphics terminal)";
        break;
      case GraphicsMode::kTerminal:
        result.message += " (with a display: --graphics window)";
        break;
      default:
        result.message += "; " + failures.back().message;
        break;
    }
    return result;
  }
  void Close() override {
    if (open_ != nullptr) open_->Close();
    open_ = nullptr;
  }
  void Present() override {
    if (open_ != nullptr) open_->Present();
  }

 private:
  GraphicsMode mode_;
  std::vector<GraphicsBackend*> tried_;
  GraphicsBackend* open_ = nullptr;
};

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--graphics window|terminal|none]\n"
               "       %s COMMAND ... (see %s --help)\n",
               program, program, program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  GraphicsMode mode = GraphicsMode::kDefault;
  if (argc > 1) {
    const std::string_view first = argv[1];
    std::optional<std::string_view> value;
    if (first == "--graphics") {
      if (argc != 3) return Usage(argv[0]);
      value = argv[2];
    } else if (first.starts_with("--graphics=")) {
      if (argc != 2) return Usage(argv[0]);
      value = first.substr(std::strlen("--graphics="));
    } else {
      // Subcommands for scripts: decided before anything touches the terminal.
      return RunCommandLine(argc, argv);
    }
    const std::optional<GraphicsMode> chosen = ParseGraphicsMode(*value);
    if (!chosen) {
      std::fprintf(stderr, "mawqitar: unknown graphics mode \"%.*s\"\n", static_cast<int>(value->size()),
                   value->data());
      return Usage(argv[0]);
    }
    mode = *chosen;
  }
  try {
    TextScreen screen;
    TerminalSession terminal;
    CursesPresenter presenter(terminal, screen);
    TerminalKeySource terminalKeys(terminal, presenter);

    // Asked once, before any key is read, unless only the window may be
    // used. Terminals answer at once; the wait is for those that never do.
    bool drawsSixel = false;
    if (mode == GraphicsMode::kTerminal || mode == GraphicsMode::kDefault) {
      std::string typed;
      std::fflush(stdout);
      drawsSixel = TerminalDrawsSixel(terminal.InputFd(), STDOUT_FILENO, kAnswerTimeoutMs, typed);
      terminalKeys.Preload(typed);
    }

    SdlGraphicsWindow window;
    SixelTerminalGraphics inTerminal(STDOUT_FILENO, drawsSixel);
    ChosenGraphics chosen(mode, window, inTerminal);
    GraphicsScreen graphics(&chosen);
    SdlKeySource windowKeys(window);

    PollWaiter waiter(&terminal.WaitMask());
    EventLoop loop(screen, waiter);
    loop.AddSource(terminalKeys);
    loop.AddSource(windowKeys);
    // The terminal may have been written on while the window was up.
    loop.SetGraphics(&graphics, [&presenter] { presenter.RepaintAll(); });
    loop.HideTextWhile([&inTerminal] { return inTerminal.IsOpen(); });

    CupsPrinter printer;
    Program program(screen, loop, loop, printer, ".", &graphics);
    program.exitProgram = [&terminal, &graphics](int code) {
      graphics.Close();
      terminal.Shutdown();
      std::exit(code);
    };
    RunProgram(program);
    graphics.Close();
    terminal.Shutdown();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mawqitar: %s\n", e.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

// The test build runs under LeakSanitizer. SDL loads libdbus, whose global
// state only dbus_shutdown() frees, and SDL never calls it: that one library
// is left out of the leak report, nothing of our own.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
