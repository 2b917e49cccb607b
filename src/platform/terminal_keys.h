#pragma once

#include <cstdint>
#include <optional>

#include "platform/event_loop.h"
#include "platform/terminal.h"
#include "platform/terminal_presenter.h"

namespace mwq {

// The keys typed in the terminal of a session, for the event loop. It also
// answers a resize: the presenter draws again at the new size. While the
// terminal is too small, keys wait in the terminal until it is enlarged.
// Reading throws TerminalClosed when the terminal has gone away.
class TerminalKeySource : public KeySource {
 public:
  TerminalKeySource(TerminalSession& session, CursesPresenter& presenter)
      : session_(session), presenter_(presenter), keys_(session.InputFd()) {}

  std::optional<std::uint8_t> Poll() override;
  WaitPoint WaitOn() const override;

 private:
  TerminalSession& session_;
  CursesPresenter& presenter_;
  DecoderKeySource keys_;
};

}  // namespace mwq
