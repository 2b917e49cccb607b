// Mawqitar: prayer times, Qibla and magnetic declination on an 80 x 25
// colour text screen.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/main_loop.h"
#include "cli/command_line.h"
#include "platform/cups_printer.h"
#include "platform/event_loop.h"
#include "platform/graphics_screen.h"
#include "platform/sdl_graphics_window.h"
#include "platform/sdl_key_source.h"
#include "platform/terminal.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_presenter.h"
#include "platform/text_screen.h"
#include "program/program.h"

int main(int argc, char** argv) {
  using namespace mwq;
  // Subcommands for scripts: decided before anything touches the terminal.
  if (argc > 1) return RunCommandLine(argc, argv);
  try {
    TextScreen screen;
    TerminalSession terminal;
    CursesPresenter presenter(terminal, screen);
    TerminalKeySource terminalKeys(terminal, presenter);

    SdlGraphicsWindow window;
    GraphicsScreen graphics(&window);
    SdlKeySource windowKeys(window);

    PollWaiter waiter(&terminal.WaitMask());
    EventLoop loop(screen, waiter);
    loop.AddSource(terminalKeys);
    loop.AddSource(windowKeys);
    // The terminal may have been written on while the window was up.
    loop.SetGraphics(&graphics, [&presenter] { presenter.RepaintAll(); });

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
