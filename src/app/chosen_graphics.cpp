#include "app/chosen_graphics.h"

#include <utility>

namespace mwq {

ChosenGraphics::ChosenGraphics(GraphicsMode mode, GraphicsBackend& window, GraphicsBackend& terminal)
    : mode_(mode) {
  if (mode == GraphicsMode::kDefault || mode == GraphicsMode::kWindow) tried_.push_back(&window);
  if (mode == GraphicsMode::kDefault || mode == GraphicsMode::kTerminal) tried_.push_back(&terminal);
}

GraphicsStatus ChosenGraphics::Open(const GraphicsScreen& screen) {
  if (mode_ == GraphicsMode::kNone)
    return {graph_result::kNotDetected,
            "graphics are off (--graphics none): try --graphics window or terminal"};
  std::vector<GraphicsStatus> failures;
  for (GraphicsBackend* backend : tried_) {
    GraphicsStatus status = backend->Open(screen);
    if (status.code == graph_result::kOk) {
      open_ = backend;
      return status;
    }
    failures.push_back(std::move(status));
  }
  GraphicsStatus result = failures.front();
  switch (mode_) {
    case GraphicsMode::kWindow:
      result.message += " (in a sixel terminal: --graphics terminal)";
      break;
    case GraphicsMode::kTerminal:
      result.message += " (with a display: --graphics window)";
      break;
    default:
      result.message += "; " + failures.back().message;
      break;
  }
  return result;
}

void ChosenGraphics::Close() {
  if (open_ != nullptr) open_->Close();
  open_ = nullptr;
}

void ChosenGraphics::Present() {
  if (open_ != nullptr) open_->Present();
}

}  // namespace mwq
