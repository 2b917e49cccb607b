#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

namespace mwq {
namespace {

// DOS colour numbers against ANSI: blue 1 is ANSI 4, cyan 3 is 6, red 4 is
// 1, brown 6 is 3 (ANSI yellow), and the bright ones eight higher.
TEST(TerminalColours, SixteenColourTerminal) {
  const short expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos)
    EXPECT_EQ(TerminalColourOf(dos, 256), (TerminalColour{expected[dos], false})) << "DOS colour " << dos;
  EXPECT_EQ(TerminalColourOf(14, 16), (TerminalColour{11, false}));
}

TEST(TerminalColours, EightColourTerminalMakesBrightColoursBold) {
  const short expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int dos = 0; dos < 16; ++dos)
    EXPECT_EQ(TerminalColourOf(dos, 8), (TerminalColour{expected[dos & 7], dos >= 8}))
        << "DOS colour " << dos;
}

}  // namespace
}  // namespace mwq
