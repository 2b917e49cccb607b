#pragma once

#include <vector>

#include "cli/command_line.h"
#include "platform/graphics_screen.h"

namespace mwq {

// The graphics back-ends the user's choice allows, tried in turn; the first
// that opens shows the screen. When none opens, the message says what was
// tried and which option could help.
class ChosenGraphics : public GraphicsBackend {
 public:
  ChosenGraphics(GraphicsMode mode, GraphicsBackend& window, GraphicsBackend& terminal);

  GraphicsStatus Open(const GraphicsScreen& screen) override;
  void Close() override;
  void Present() override;

 private:
  GraphicsMode mode_;
  std::vector<GraphicsBackend*> tried_;
  GraphicsBackend* open_ = nullptr;
};

}  // namespace mwq
