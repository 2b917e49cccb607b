/*
 * Draws the program's 80 x 25 text screen on a curses terminal. Present keeps a copy of the cells
 * and the cursor, and Draw paints from that copy, so Resized can repaint without a new Present.
 * tooSmall_, set by the constructor and by Resized, decides whether Draw shows the cells or a
 * message. Nothing is drawn once the session is inactive.
 */
#include "terminal/terminal_presenter.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal_colours.h"

namespace mwq {
namespace {

constexpr int kMinimumColumns = kScreenColumns;
constexpr int kMinimumRows = kScreenRows;

bool TerminalTooSmall() { return COLS < kMinimumColumns || LINES < kMinimumRows; }

std::string TooSmallMessage() {
  return "Please make the terminal at least " + std::to_string(kMinimumColumns) + " x " +
         std::to_string(kMinimumRows) + " (now " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")";
}

}  // namespace

// Registers with the screen last, once the colours and tooSmall_ are settled, since a registered
// presenter can be asked to Present.
CursesPresenter::CursesPresenter(TerminalSession& session, TextScreen& screen)
    : session_(session), screen_(screen) {
  StartColours();
  tooSmall_ = TerminalTooSmall();
  screen_.SetPresenter(this);
}

CursesPresenter::~CursesPresenter() { screen_.SetPresenter(nullptr); }

void CursesPresenter::StartColours() {
  if (!has_colors()) return;
  start_color();
  // A pair for every foreground and background: 128 with 16 colours, 64
  // with 8 (pair 0, fixed at light grey on black, takes one of them).
  terminalColours_ = COLORS >= 16 && COLOR_PAIRS >= 128 ? 16 : 8;
  colour_ = COLOR_PAIRS >= 64;
}

// Packs both colours into one pair number and makes the pair on first use. With 16 colours the
// highest is 15 * 8 + 7 = 127, the last bit of pairsMade_.
short CursesPresenter::PairOf(int foreground, int background) {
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

void CursesPresenter::DrawCell(int column, int row, const Cell& cell) {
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

void CursesPresenter::Draw() {
  if (tooSmall_) return DrawTooSmall();
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column)
      DrawCell(column, row, shown_[row - 1][column - 1]);
  wmove(stdscr, cursorRow_ - 1, cursorColumn_ - 1);
  wrefresh(stdscr);
}

void CursesPresenter::DrawTooSmall() {
  werase(stdscr);
  std::string message = TooSmallMessage();
  int row = LINES / 2;
  // The cast keeps the subtraction signed: 40 columns less a 55-character message is negative, so
  // max picks column 0 and the text is cut at COLS.
  int column = std::max(0, (COLS - static_cast<int>(message.size())) / 2);
  mvwaddnstr(stdscr, row, column, message.c_str(), COLS);
  wrefresh(stdscr);
}

void CursesPresenter::Present(const CellGrid& cells, int cursorColumn, int cursorRow) {
  if (!session_.Active()) return;
  // Kept even while the terminal is too small, so that enlarging it shows the latest screen.
  shown_ = cells;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  Draw();
}

void CursesPresenter::RepaintAll() {
  if (session_.Active()) clearok(curscr, TRUE);
}

void CursesPresenter::Resized() {
  if (!session_.Active()) return;
  // If the size cannot be read, or is reported as zero, curses keeps the one it had.
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  tooSmall_ = TerminalTooSmall();
  // Draw covers only 80 x 25 cells, so parts of the message outside them would otherwise stay on a
  // larger terminal.
  werase(stdscr);
  clearok(curscr, TRUE);  // the terminal's own copy is not to be trusted after a resize
  Draw();
}

}  // namespace mwq
