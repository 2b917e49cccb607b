#pragma once

#include <string_view>

namespace mwq {

// Text on the graphics screen, as the angle writer needs it.
class GraphicsText {
 public:
  virtual ~GraphicsText() = default;
  virtual void OutTextXY(int x, int y, std::string_view text) = 0;
  virtual int TextWidth(std::string_view text) = 0;  // pixels, current font
};

}  // namespace mwq
