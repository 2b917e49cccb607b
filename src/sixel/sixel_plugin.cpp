// The sixel plugin: graphics drawn in the terminal, loaded by the full-screen
// program the first time they are tried.
#include <functional>
#include <utility>

#include "sixel/sixel_terminal_graphics.h"

extern "C" __attribute__((visibility("default"))) mwq::GraphicsBackend* mwq_sixel_plugin(
    int outFd, std::function<bool()>* drawsSixel) {
  return new mwq::SixelTerminalGraphics(outFd, std::move(*drawsSixel));
}
