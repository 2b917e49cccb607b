#pragma once

#include <cstdint>
#include <optional>

#include "platform/event_loop.h"
#include "sdl_window/sdl_graphics_window.h"

namespace mwq {

// The keys typed into the graphics window, for the event loop, while the
// window is open. Looking for keys keeps the window alive (expose, resize,
// close; closing gives ESC) and shows new drawing at most once per frame.
class SdlKeySource : public KeySource {
 public:
  explicit SdlKeySource(SdlGraphicsWindow& window) : window_(window) {}

  std::optional<std::uint8_t> Poll() override;
  WaitPoint WaitOn() const override;

 private:
  SdlGraphicsWindow& window_;
};

}  // namespace mwq
