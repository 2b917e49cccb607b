#pragma once

#include <signal.h>

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/delay.h"
#include "platform/fd_byte_source.h"
#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"

struct screen;  // curses' SCREEN; curses.h stays out of headers for its macros

namespace mwq {

// The user's terminal through ncursesw: shows the text screen, reads the
// keyboard and pauses. Only one can exist at a time.
//
// The screen reaches the terminal when the program waits (ReadKey, Pause);
// the terminal is restored by Shutdown, the destructor, std::exit and the
// signals that end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT). Reading
// a key throws TerminalClosed when the terminal has gone away.
class Terminal : public Keyboard, public Delay, public ScreenPresenter {
 public:
  // Takes over the terminal and becomes the screen's presenter. Throws
  // std::runtime_error with a message for the user when the program does
  // not run in a usable terminal.
  explicit Terminal(TextScreen& screen);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Gives the terminal back as it was; safe to call more than once.
  void Shutdown();

  bool KeyPressed() override;
  std::uint8_t ReadKey() override;
  void Pause(int milliseconds) override;
  void Present(const CellGrid& cells, int cursorColumn, int cursorRow) override;

 private:
  void InstallSignalHandlers();
  void RestoreSignalHandlers();
  void StartCurses();
  void StartColours();
  void PickUpResize();
  void LetSignalsIn();
  void WaitForEvent();
  void Draw();
  void DrawTooSmall();
  void DrawCell(int column, int row, const Cell& cell);
  short PairOf(int foreground, int background);

  TextScreen& screen_;
  FdByteSource input_;
  KeyDecoder decoder_;
  ::screen* curses_ = nullptr;
  bool active_ = false;
  bool tooSmall_ = false;

  // The screen as last presented, for redrawing after a resize.
  CellGrid shown_{};
  int cursorColumn_ = 1;
  int cursorRow_ = 1;

  // Colours: bright ones as ANSI 8-15, or in bold on 8-colour terminals.
  bool colour_ = false;
  int terminalColours_ = 8;
  std::bitset<128> pairsMade_;

  // SIGWINCH is blocked except while waiting, so a resize is never missed
  // between the check and the wait.
  sigset_t savedMask_{};
  sigset_t waitMask_{};
  std::array<struct sigaction, 10> savedActions_{};  // one for each of kHandledSignals
};

}  // namespace mwq
