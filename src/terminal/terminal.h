#pragma once

#include <signal.h>

#include <array>

struct screen;  // curses' SCREEN; curses.h stays out of headers for its macros

namespace mwq {

// The user's terminal taken over through ncursesw: its modes, the signals
// that end the program or resize the terminal, and putting it all back.
// Only one can exist at a time. The screen is drawn by CursesPresenter and
// the keys read by TerminalKeySource, both on top of a session.
//
// The terminal is restored by Shutdown, the destructor, std::exit and every
// signal whose default action ends the program (SIGINT, SIGTERM, SIGHUP, the
// crashes, SIGUSR1, SIGALRM, the real-time signals...), which then ends it
// with the status that signal gives.
class TerminalSession {
 public:
  // Throws std::runtime_error with a message for the user when the program
  // does not run in a usable terminal.
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Gives the terminal back as it was; safe to call more than once.
  void Shutdown();
  bool Active() const { return active_; }

  int InputFd() const;
  // SIGWINCH is blocked except while the program waits with this mask, so a
  // resize is never missed between the check and the wait.
  const sigset_t& WaitMask() const { return waitMask_; }
  // Lets a waiting resize signal in; true once for each resize.
  bool TakeResize();

 private:
  void InstallSignalHandlers();
  void RestoreSignalHandlers();
  void StartCurses();

  ::screen* curses_ = nullptr;
  bool active_ = false;
  sigset_t savedMask_{};
  sigset_t waitMask_{};
  std::array<struct sigaction, NSIG> savedActions_{};  // by signal number
};

}  // namespace mwq
