#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graphics_screen.h"

namespace mwq::test {

// Every set pixel of `text` drawn in `colour` at (x, y) is in that colour on
// the screen: the text stands there (other drawing may touch its gaps).
inline ::testing::AssertionResult TextAt(const GraphicsScreen& g, int x, int y, const std::string& text,
                                         int colour) {
  GraphicsScreen scratch;
  scratch.SetColor(colour);
  scratch.OutTextXY(x, y, text);
  int glyphPixels = 0;
  for (int py = std::max(0, y); py < std::min(kGraphicsHeight, y + 8); ++py) {
    for (int px = std::max(0, x); px < std::min(kGraphicsWidth, x + 8 * static_cast<int>(text.size()));
         ++px) {
      if (scratch.At(px, py) == 0) continue;
      ++glyphPixels;
      if (g.At(px, py) != colour)
        return ::testing::AssertionFailure()
               << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << px << ", " << py << ") is "
               << int(g.At(px, py)) << ", not " << colour;
    }
  }
  if (glyphPixels == 0) return ::testing::AssertionFailure() << "\"" << text << "\" draws nothing";
  return ::testing::AssertionSuccess();
}

// The same, and nothing else in the text's cells: a text standing alone.
inline ::testing::AssertionResult TextAloneAt(const GraphicsScreen& g, int x, int y, const std::string& text,
                                              int colour) {
  if (auto r = TextAt(g, x, y, text, colour); !r) return r;
  GraphicsScreen scratch;
  scratch.SetColor(colour);
  scratch.OutTextXY(x, y, text);
  for (int py = y; py < y + 8; ++py)
    for (int px = x; px < x + 8 * static_cast<int>(text.size()); ++px)
      if (scratch.At(px, py) == 0 && g.At(px, py) != 0)
        return ::testing::AssertionFailure()
               << "\"" << text << "\": stray pixel at (" << px << ", " << py << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace mwq::test
