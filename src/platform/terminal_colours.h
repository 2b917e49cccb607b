#pragma once

namespace mwq {

// A colour as the terminal knows it: an ANSI colour number, and whether the
// bold attribute is needed to make it bright.
struct TerminalColour {
  short index;
  bool bold;
  bool operator==(const TerminalColour&) const = default;
};

// The terminal colour of a DOS colour number (0-15) on a terminal that has
// terminalColours colours: bright DOS colours use ANSI 8-15 where there are
// at least 16, else their base colour in bold.
TerminalColour TerminalColourOf(int dosColour, int terminalColours);

}  // namespace mwq
