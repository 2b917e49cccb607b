#include "platform/terminal_colours.h"

#include <array>

namespace mwq {
namespace {

// DOS numbers its colours blue-green-red, ANSI red-green-blue.
constexpr std::array<short, 8> kAnsiOfDos = {
    0,  // black
    4,  // blue
    2,  // green
    6,  // cyan
    1,  // red
    5,  // magenta
    3,  // brown (ANSI yellow)
    7,  // light grey
};

}  // namespace

TerminalColour TerminalColourOf(int dosColour, int terminalColours) {
  short base = kAnsiOfDos[dosColour & 7];
  bool bright = (dosColour & 8) != 0;
  if (!bright) return {base, false};
  if (terminalColours >= 16) return {static_cast<short>(base + 8), false};
  return {base, true};
}

}  // namespace mwq
