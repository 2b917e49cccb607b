#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mwq {

// One character cell of the 80 x 25 colour text screen.
struct Cell {
  std::uint8_t ch = ' ';  // code page 437
  std::uint8_t fg = 7;    // 0..15
  std::uint8_t bg = 0;    // 0..7
  bool operator==(const Cell&) const = default;
};

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

using CellGrid = std::array<std::array<Cell, kScreenColumns>, kScreenRows>;

// Receives the screen when the program is about to wait (a key, a pause).
class ScreenPresenter {
 public:
  virtual ~ScreenPresenter() = default;
  // cursorColumn and cursorRow are 1-based screen coordinates.
  virtual void Present(const CellGrid& cells, int cursorColumn, int cursorRow) = 0;
};

// A cursor position relative to the current window, 1-based.
struct CursorPosition {
  int x;
  int y;
};

// The text screen as the classic DOS CRT unit drove it: a current window
// (1-based, inclusive), a window-relative cursor, current colours, wrap at
// the right edge and scroll at the bottom.
class TextScreen {
 public:
  TextScreen();

  // Window in screen coordinates; invalid rectangles are ignored.
  void Window(int x1, int y1, int x2, int y2);
  void WholeScreenWindow() { Window(1, 1, kScreenColumns, kScreenRows); }
  void GotoXY(int x, int y);  // window-relative; ignored outside the window
  void GotoXY(CursorPosition at) { GotoXY(at.x, at.y); }
  CursorPosition Cursor() const { return {WhereX(), WhereY()}; }  // window-relative
  int WhereX() const { return cursorX_ - winX1_ + 1; }
  int WhereY() const { return cursorY_ - winY1_ + 1; }
  void ClrScr();
  void ClrEol();
  void TextColor(int colour) { fg_ = static_cast<std::uint8_t>(colour & 0x0F); }
  void TextBackground(int colour) { bg_ = static_cast<std::uint8_t>(colour & 0x07); }
  int CurrentForeground() const { return fg_; }
  int CurrentBackground() const { return bg_; }

  void Write(std::string_view text);  // code page 437 bytes
  void Write(char c);
  void WriteLn(std::string_view text = {});

  // The window in screen coordinates.
  int WindowLeft() const { return winX1_; }
  int WindowTop() const { return winY1_; }
  int WindowRight() const { return winX2_; }
  int WindowBottom() const { return winY2_; }

  // Reading the screen back (1-based screen coordinates).
  const Cell& At(int column, int row) const { return cells_[row - 1][column - 1]; }
  const CellGrid& Cells() const { return cells_; }
  std::string RowText(int row) const;  // the 80 characters of a screen row
  int CursorColumn() const { return cursorX_; }
  int CursorRow() const { return cursorY_; }

  // Presentation: the presenter sees the screen whenever Flush is called.
  void SetPresenter(ScreenPresenter* presenter) { presenter_ = presenter; }
  void Flush();

 private:
  void PutChar(std::uint8_t ch);
  void LineFeed();
  void ScrollUp();

  CellGrid cells_{};
  int winX1_ = 1, winY1_ = 1, winX2_ = kScreenColumns, winY2_ = kScreenRows;
  int cursorX_ = 1, cursorY_ = 1;  // screen coordinates
  std::uint8_t fg_ = 7, bg_ = 0;
  ScreenPresenter* presenter_ = nullptr;
};

}  // namespace mwq
