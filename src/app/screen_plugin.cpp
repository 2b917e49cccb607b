// The screen plugin: the full-screen program, loaded by the command line only
// when no subcommand was given, so the subcommands never load the terminal's
// libraries.
#include "app/full_screen.h"

// The command line's result crosses as it is: the program and its plugins are
// built together from one tree.
extern "C" __attribute__((visibility("default"))) int mwq_full_screen(const mwq::CommandLineResult* start) {
  return mwq::RunFullScreen(*start);
}
