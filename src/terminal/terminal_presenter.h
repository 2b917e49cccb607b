#pragma once

#include <bitset>

#include "platform/text_screen.h"
#include "terminal/terminal.h"

namespace mwq {

// Mirrors the text screen onto the terminal of a session: code page 437 as
// Unicode, DOS colours as terminal colours; curses sends only what changed.
// A terminal smaller than 80 x 25 shows a message until it is enlarged.
// Becomes the screen's presenter for its lifetime.
class CursesPresenter : public ScreenPresenter {
 public:
  CursesPresenter(TerminalSession& session, TextScreen& screen);
  ~CursesPresenter() override;
  CursesPresenter(const CursesPresenter&) = delete;
  CursesPresenter& operator=(const CursesPresenter&) = delete;

  void Present(const CellGrid& cells, int cursorColumn, int cursorRow) override;
  // The next present draws every cell again, whatever the terminal is
  // thought to show (something else drew on it).
  void RepaintAll();
  // Takes the terminal's new size and draws the screen again.
  void Resized();
  bool TooSmall() const { return tooSmall_; }

 private:
  void StartColours();
  void Draw();
  void DrawTooSmall();
  void DrawCell(int column, int row, const Cell& cell);
  short PairOf(int foreground, int background);

  TerminalSession& session_;
  TextScreen& screen_;
  bool tooSmall_ = false;

  // The screen as last presented, for redrawing after a resize.
  CellGrid shown_{};
  int cursorColumn_ = 1;
  int cursorRow_ = 1;

  // Colours: bright ones as ANSI 8-15, or in bold on 8-colour terminals.
  bool colour_ = false;
  int terminalColours_ = 8;
  std::bitset<128> pairsMade_;
};

}  // namespace mwq
