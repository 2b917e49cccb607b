#include "terminal/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

namespace mwq {
namespace {

// What the signal handlers need, file-static because a handler can reach
// nothing else: the flags, the terminal modes to put back and the pre-built
// bytes that undo the screen modes (attributes, cursor, alternate screen).
volatile sig_atomic_t gActive = 0;
volatile sig_atomic_t gResized = 0;
termios gSavedModes{};
char gResetBytes[256] = {};
volatile sig_atomic_t gResetLength = 0;

// Signals whose default action ends the program (a crash among them: the
// terminal comes back before the core dump); the real-time ones (SIGRTMIN to
// SIGRTMAX, known only at run time) end it too. Then the resize signal.
constexpr std::array kEndingSignals = {
    SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGSEGV, SIGBUS,  SIGFPE, SIGILL, SIGABRT,   SIGUSR1, SIGUSR2,
    SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS, SIGPWR, SIGSTKFLT, SIGPIPE, SIGIO};

template <typename Visit>
void ForEachHandledSignal(Visit visit) {
  for (int signalNumber : kEndingSignals) visit(signalNumber);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) visit(signalNumber);
  visit(SIGWINCH);
}

// Only async-signal-safe calls here.
void RestoreTerminalModes() {
  tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
  ssize_t ignored = write(STDOUT_FILENO, gResetBytes, static_cast<size_t>(gResetLength));
  (void)ignored;
}

extern "C" void OnEndingSignal(int signalNumber) {
  if (gActive) RestoreTerminalModes();
  gActive = 0;
  // SA_RESETHAND has put the default action back: the signal, blocked until
  // this handler returns, then ends the program as it would have.
  raise(signalNumber);
}

extern "C" void OnResize(int) { gResized = 1; }

extern "C" void RestoreAtExit() {
  if (!gActive) return;
  endwin();
  RestoreTerminalModes();
  gActive = 0;
}

// Terminfo strings may carry padding ("$<5>") meant for tputs, not the wire.
std::string WithoutPadding(const char* capability) {
  std::string out;
  for (const char* p = capability; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

void BuildResetBytes() {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
    char* capability = tigetstr(name);
    if (capability != nullptr && capability != reinterpret_cast<char*>(-1))
      bytes += WithoutPadding(capability);
  }
  if (bytes.empty()) bytes = "\033[0m\033[?25h\033[?1049l";
  size_t length = std::min(bytes.size(), sizeof gResetBytes);
  std::memcpy(gResetBytes, bytes.data(), length);
  gResetLength = static_cast<sig_atomic_t>(length);
}

// The screen's glyphs need Unicode output; a terminal left in the C locale
// is nearly always a UTF-8 one all the same. Only the characters come from
// the user's locale: numbers typed and in the copies are the program's own
// (18.50 in every locale, never 18,50).
void ChooseLocale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

TerminalSession::TerminalSession() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("it needs a terminal: its input or output is redirected");
  if (gActive) throw std::runtime_error("the terminal is already in use");
  ChooseLocale();
  if (tcgetattr(STDIN_FILENO, &gSavedModes) != 0)
    throw std::runtime_error(std::string("cannot read the terminal settings: ") + std::strerror(errno));
  // Our handlers go in first, so curses leaves these signals to us.
  InstallSignalHandlers();
  try {
    StartCurses();
  } catch (...) {
    RestoreSignalHandlers();
    throw;
  }
  static const bool kAtExitRegistered = (std::atexit(RestoreAtExit), true);
  (void)kAtExitRegistered;
  active_ = true;
  gActive = 1;
}

TerminalSession::~TerminalSession() { Shutdown(); }

int TerminalSession::InputFd() const { return STDIN_FILENO; }

void TerminalSession::InstallSignalHandlers() {
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize, &savedMask_);
  waitMask_ = savedMask_;
  sigdelset(&waitMask_, SIGWINCH);
  ForEachHandledSignal([this](int signalNumber) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (signalNumber == SIGWINCH) {
      action.sa_handler = OnResize;
    } else {
      action.sa_handler = OnEndingSignal;
      action.sa_flags = SA_RESETHAND;
    }
    sigaction(signalNumber, &action, &savedActions_[static_cast<size_t>(signalNumber)]);
  });
}

void TerminalSession::RestoreSignalHandlers() {
  ForEachHandledSignal([this](int signalNumber) {
    sigaction(signalNumber, &savedActions_[static_cast<size_t>(signalNumber)], nullptr);
  });
  sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
}

namespace {

std::string UnknownTerminalMessage() {
  const char* type = std::getenv("TERM");
  return type == nullptr || *type == '\0'
             ? std::string("cannot drive the terminal: TERM is not set")
             : std::string("cannot drive the terminal: its type \"") + type + "\" is unknown";
}

// A terminal that cannot place the cursor (TERM=dumb) would show nothing usable.
bool CanAddressCursor() {
  char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<char*>(-1);
}

}  // namespace

void TerminalSession::StartCurses() {
  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) throw std::runtime_error(UnknownTerminalMessage());
  if (!CanAddressCursor()) {
    endwin();
    delscreen(curses_);
    curses_ = nullptr;
    tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
    throw std::runtime_error(UnknownTerminalMessage());
  }
  BuildResetBytes();
  cbreak();  // Ctrl+C still raises SIGINT
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
}

void TerminalSession::Shutdown() {
  if (!active_) return;
  active_ = false;
  endwin();
  delscreen(curses_);
  curses_ = nullptr;
  tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
  gActive = 0;
  RestoreSignalHandlers();
}

bool TerminalSession::TakeResize() {
  if (!active_) return false;
  timespec none{0, 0};
  ppoll(nullptr, 0, &none, &waitMask_);
  if (!gResized) return false;
  gResized = 0;
  return true;
}

}  // namespace mwq
