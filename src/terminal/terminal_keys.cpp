#include "terminal/terminal_keys.h"

namespace mwq {

std::optional<std::uint8_t> TerminalKeySource::Poll() {
  if (session_.TakeResize()) presenter_.Resized();
  // The scan code of an extended key already begun is never held back.
  if (presenter_.TooSmall() && !keys_.HasPending()) return std::nullopt;
  return keys_.Poll();
}

// The resize signal ends any sleep, so a terminal too small is not watched.
WaitPoint TerminalKeySource::WaitOn() const {
  if (presenter_.TooSmall()) return {};
  return keys_.WaitOn();
}

}  // namespace mwq
