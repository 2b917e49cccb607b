// Mawqitar: prayer times, Qibla and magnetic declination on an 80 x 25
// colour text screen.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/chosen_graphics.h"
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

// How long the terminal has to answer whether it draws sixel images: a
// terminal that answers does so at once, even over a slow link.
constexpr int kAnswerTimeoutMs = 200;

}  // namespace

int main(int argc, char** argv) {
  // Subcommands for scripts are run, and bad usage refused, before anything
  // touches the terminal.
  const CommandLineResult start = RunCommandLine(argc, argv);
  if (!start.fullScreen) return start.status;
  const GraphicsMode mode = *start.fullScreen;
  try {
    TextScreen screen;
    TerminalSession terminal;
    CursesPresenter presenter(terminal, screen);
    TerminalKeySource terminalKeys(terminal, presenter);

    // Asked once, unless only the window may be used, and never waited on:
    // the menu is drawn at once and the key decoder takes the answer whenever
    // it comes. Only graphics opened in the terminal before it came wait for
    // it, until kAnswerTimeoutMs after the question.
    const auto asked = std::chrono::steady_clock::now();
    if (mode == GraphicsMode::kTerminal || mode == GraphicsMode::kDefault) {
      std::fflush(stdout);
      AskDeviceAttributes(STDOUT_FILENO);
    }
    auto drawsSixel = [&terminalKeys, asked] {
      const auto waited = std::chrono::steady_clock::now() - asked;
      const auto left =
          kAnswerTimeoutMs - std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
      return terminalKeys.AwaitDrawsSixel(static_cast<int>(std::max<long long>(0, left))).value_or(false);
    };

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
