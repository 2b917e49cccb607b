#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/event_loop.h"
#include "terminal/terminal.h"
#include "terminal/terminal_presenter.h"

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
  // Bytes already read from the terminal (around its answer to a query):
  // they are the user's keys, taken before anything new.
  void Preload(std::string_view bytes) { keys_.Preload(bytes); }
  // The terminal's answer to the device-attributes question, whenever it
  // came (asked without waiting): true when it draws sixel images.
  std::optional<bool> DrawsSixel() const { return keys_.DrawsSixel(); }
  // Waits at most timeoutMs for that answer; keys typed meanwhile are kept.
  std::optional<bool> AwaitDrawsSixel(int timeoutMs) { return keys_.AwaitDrawsSixel(timeoutMs); }

 private:
  TerminalSession& session_;
  CursesPresenter& presenter_;
  DecoderKeySource keys_;
};

}  // namespace mwq
