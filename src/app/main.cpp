// Mawqitar: prayer times, Qibla and magnetic declination on an 80 x 25
// colour text screen.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/main_loop.h"
#include "platform/cups_printer.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"
#include "program/program.h"

int main() {
  using namespace mwq;
  try {
    TextScreen screen;
    Terminal terminal(screen);
    CupsPrinter printer;
    Program program(screen, terminal, terminal, printer);
    program.exitProgram = [&terminal](int code) {
      terminal.Shutdown();
      std::exit(code);
    };
    RunProgram(program);
    terminal.Shutdown();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mawqitar: %s\n", e.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
