// Mawqitar: prayer times, Qibla and magnetic declination on an 80 x 25
// colour text screen.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>

#include "app/chosen_graphics.h"
#include "app/main_loop.h"
#include "cli/command_line.h"
#include "cups/cups_printer.h"
#include "platform/event_loop.h"
#include "platform/graphics_screen.h"
#include "platform/terminal_capability.h"
#include "platform/text_screen.h"
#include "png/png_file.h"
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

// The per-user folder is made on the first start; a folder given with
// --folder has been checked already.
bool MakeWorkingFolder(const CommandLineResult& start) {
  if (start.folderGiven) return true;
  std::error_code ec;
  std::filesystem::create_directories(start.folder, ec);
  if (!ec) return true;
  std::fprintf(stderr, "mawqitar: the working folder %s cannot be created: %s\n", start.folder.c_str(),
               ec.message().c_str());
  return false;
}

std::int16_t ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::int16_t>(local.tm_year + 1900);
}

}  // namespace

int main(int argc, char** argv) {
  // Subcommands for scripts are run, and bad usage refused, before anything
  // touches the terminal.
  const CommandLineResult start = RunCommandLine(argc, argv);
  if (!start.fullScreen) return start.status;
  const GraphicsMode mode = *start.fullScreen;
  if (!MakeWorkingFolder(start)) return EXIT_FAILURE;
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
    Program program(screen, loop, loop, printer, start.folder, &graphics);
    program.thisYear = ThisYear();
    program.encodePicture = [](const GraphicsScreen& g) {
      try {
        return EncodePng(g);
      } catch (const PictureTrouble&) {
        return std::string();  // refused like a job the spooler did not take
      }
    };
    program.Convention = start.conventions;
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
