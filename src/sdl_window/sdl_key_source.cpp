#include "sdl_window/sdl_key_source.h"

namespace mwq {
namespace {

// SDL may have read window events off the X connection already, where poll
// cannot see them: an open window is looked at every few milliseconds.
constexpr int kWindowLookMs = 10;

}  // namespace

std::optional<std::uint8_t> SdlKeySource::Poll() {
  if (!window_.IsOpen()) return std::nullopt;
  if (!window_.HasKey()) window_.PumpEvents();
  return window_.PollKey();
}

WaitPoint SdlKeySource::WaitOn() const {
  if (!window_.IsOpen()) return {};
  return {window_.EventFd(), kWindowLookMs};
}

}  // namespace mwq
