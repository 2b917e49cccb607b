// The screen plugin: the full-screen program, loaded by the command line only
// when no subcommand was given, so the subcommands never load the terminal's
// libraries.
#include "app/full_screen.h"

extern "C" __attribute__((visibility("default"))) int mwq_full_screen(int mode) {
  return mwq::RunFullScreen(static_cast<mwq::GraphicsMode>(mode));
}
