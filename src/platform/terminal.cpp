#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal_colours.h"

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
// terminal comes back before the core dump), then the resize signal.
constexpr std::array<int, 10> kHandledSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                                 SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGWINCH};

constexpr int kMinimumColumns = kScreenColumns;
constexpr int kMinimumRows = kScreenRows;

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
// is nearly always a UTF-8 one all the same.
void ChooseLocale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string TooSmallMessage() {
  return "Please make the terminal at least " + std::to_string(kMinimumColumns) + " x " +
         std::to_string(kMinimumRows) + " (now " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")";
}

}  // namespace

Terminal::Terminal(TextScreen& screen) : screen_(screen), input_(STDIN_FILENO), decoder_(input_) {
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
  screen_.SetPresenter(this);
}

Terminal::~Terminal() { Shutdown(); }

void Terminal::InstallSignalHandlers() {
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize, &savedMask_);
  waitMask_ = savedMask_;
  sigdelset(&waitMask_, SIGWINCH);
  static_assert(kHandledSignals.size() == std::tuple_size_v<decltype(savedActions_)>);
  for (size_t i = 0; i < kHandledSignals.size(); ++i) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (kHandledSignals[i] == SIGWINCH) {
      action.sa_handler = OnResize;
    } else {
      action.sa_handler = OnEndingSignal;
      action.sa_flags = SA_RESETHAND;
    }
    sigaction(kHandledSignals[i], &action, &savedActions_[i]);
  }
}

void Terminal::RestoreSignalHandlers() {
  for (size_t i = 0; i < kHandledSignals.size(); ++i)
    sigaction(kHandledSignals[i], &savedActions_[i], nullptr);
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

void Terminal::StartCurses() {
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
  StartColours();
  tooSmall_ = COLS < kMinimumColumns || LINES < kMinimumRows;
}

void Terminal::StartColours() {
  if (!has_colors()) return;
  start_color();
  // A pair for every foreground and background: 128 with 16 colours, 64
  // with 8 (pair 0, fixed at light grey on black, takes one of them).
  terminalColours_ = COLORS >= 16 && COLOR_PAIRS >= 128 ? 16 : 8;
  colour_ = COLOR_PAIRS >= 64;
}

void Terminal::Shutdown() {
  if (!active_) return;
  active_ = false;
  screen_.SetPresenter(nullptr);
  endwin();
  delscreen(curses_);
  curses_ = nullptr;
  tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
  gActive = 0;
  RestoreSignalHandlers();
}

short Terminal::PairOf(int foreground, int background) {
  TerminalColour fg = TerminalColourOf(foreground, terminalColours_);
  TerminalColour bg = TerminalColourOf(background & 7, terminalColours_);
  int key = fg.index * 8 + bg.index;
  // Pair 0 is light grey on black already; its own number goes to black on black.
  const int kPairZero = TerminalColourOf(7, terminalColours_).index * 8;
  int pair = key == kPairZero ? 0 : key == 0 ? kPairZero : key;
  if (pair != 0 && !pairsMade_[pair]) {
    init_pair(static_cast<short>(pair), fg.index, bg.index);
    pairsMade_[pair] = true;
  }
  return static_cast<short>(pair);
}

void Terminal::DrawCell(int column, int row, const Cell& cell) {
  wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
  attr_t attributes = A_NORMAL;
  short pair = 0;
  if (colour_) {
    pair = PairOf(cell.fg, cell.bg);
    if (TerminalColourOf(cell.fg, terminalColours_).bold) attributes |= A_BOLD;
  } else {
    if (cell.fg >= 8) attributes |= A_BOLD;
    if (cell.bg == 7) attributes |= A_REVERSE;  // highlight bars
  }
  cchar_t shown;
  setcchar(&shown, glyph, attributes, pair, nullptr);
  mvwadd_wch(stdscr, row - 1, column - 1, &shown);
}

void Terminal::Draw() {
  if (tooSmall_) return DrawTooSmall();
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column)
      DrawCell(column, row, shown_[row - 1][column - 1]);
  wmove(stdscr, cursorRow_ - 1, cursorColumn_ - 1);
  wrefresh(stdscr);
}

void Terminal::DrawTooSmall() {
  werase(stdscr);
  std::string message = TooSmallMessage();
  int row = LINES / 2;
  int column = std::max(0, (COLS - static_cast<int>(message.size())) / 2);
  mvwaddnstr(stdscr, row, column, message.c_str(), COLS);
  wrefresh(stdscr);
}

void Terminal::Present(const CellGrid& cells, int cursorColumn, int cursorRow) {
  if (!active_) return;
  shown_ = cells;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  Draw();
}

void Terminal::PickUpResize() {
  if (!gResized) return;
  gResized = 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  tooSmall_ = COLS < kMinimumColumns || LINES < kMinimumRows;
  werase(stdscr);
  clearok(curscr, TRUE);  // the terminal's own copy is not to be trusted after a resize
  Draw();
}

// A resize signal waiting behind the mask is let in, without waiting.
void Terminal::LetSignalsIn() {
  timespec none{0, 0};
  ppoll(nullptr, 0, &none, &waitMask_);
}

// Sleeps until input arrives or a signal (a resize) comes. While the
// terminal is too small, keys wait in the terminal until it is resized.
void Terminal::WaitForEvent() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (tooSmall_)
    ppoll(nullptr, 0, nullptr, &waitMask_);
  else
    ppoll(&input, 1, nullptr, &waitMask_);
}

bool Terminal::KeyPressed() {
  LetSignalsIn();
  PickUpResize();
  if (decoder_.HasPending()) return true;
  if (tooSmall_) return false;
  return decoder_.Fill(0);
}

std::uint8_t Terminal::ReadKey() {
  screen_.Flush();
  for (;;) {
    PickUpResize();
    // The scan code of an extended key already begun is never held back.
    if (decoder_.HasPending() || !tooSmall_) {
      if (std::optional<std::uint8_t> code = decoder_.Next(0)) return *code;
    }
    WaitForEvent();
  }
}

void Terminal::Pause(int milliseconds) {
  screen_.Flush();
  if (milliseconds <= 0) return;
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace mwq
