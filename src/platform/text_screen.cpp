/*
 * Keeps a grid of character cells in memory and changes it as a text console would. Written text
 * goes byte by byte through PutChar, which acts on control characters or stores a cell and
 * advances the cursor, feeding a line and scrolling where needed. Window and cursor are held in
 * 1-based screen coordinates, so grid accesses subtract one. The presenter gets the grid only on
 * Flush.
 */
#include "platform/text_screen.h"

namespace mwq {

TextScreen::TextScreen() {
  for (auto& row : cells_) row.fill(Cell{' ', 7, 0});
}

void TextScreen::Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kScreenColumns || y2 > kScreenRows || x1 > x2 || y1 > y2) return;
  winX1_ = x1;
  winY1_ = y1;
  winX2_ = x2;
  winY2_ = y2;
  cursorX_ = x1;
  cursorY_ = y1;
}

void TextScreen::GotoXY(int x, int y) {
  int sx = winX1_ + x - 1;
  int sy = winY1_ + y - 1;
  // In a window spanning columns 10 to 20, x = 11 gives 20 and is taken; x = 12 gives 21 and
  // leaves the cursor alone.
  if (x < 1 || y < 1 || sx > winX2_ || sy > winY2_) return;
  cursorX_ = sx;
  cursorY_ = sy;
}

void TextScreen::ClrScr() {
  for (int y = winY1_; y <= winY2_; ++y)
    for (int x = winX1_; x <= winX2_; ++x) cells_[y - 1][x - 1] = Cell{' ', fg_, bg_};
  cursorX_ = winX1_;
  cursorY_ = winY1_;
}

void TextScreen::ClrEol() {
  for (int x = cursorX_; x <= winX2_; ++x) cells_[cursorY_ - 1][x - 1] = Cell{' ', fg_, bg_};
}

void TextScreen::ScrollUp() {
  // Goes from the top down, so a row is copied up before it is overwritten.
  for (int y = winY1_; y < winY2_; ++y)
    for (int x = winX1_; x <= winX2_; ++x) cells_[y - 1][x - 1] = cells_[y][x - 1];
  for (int x = winX1_; x <= winX2_; ++x) cells_[winY2_ - 1][x - 1] = Cell{' ', fg_, bg_};
}

void TextScreen::LineFeed() {
  if (cursorY_ < winY2_)
    ++cursorY_;
  else
    ScrollUp();
}

void TextScreen::PutChar(std::uint8_t ch) {
  switch (ch) {
    case '\r':
      cursorX_ = winX1_;
      return;
    case '\n':
      LineFeed();
      return;
    case '\b':
      if (cursorX_ > winX1_) --cursorX_;
      return;
    case '\a':
      return;  // no bell on this screen
    default:
      break;
  }
  cells_[cursorY_ - 1][cursorX_ - 1] = Cell{ch, fg_, bg_};
  if (cursorX_ < winX2_) {
    ++cursorX_;
    return;
  }
  // Past the right edge: column 1 of the next row, scrolling at the bottom,
  // so writing the bottom-right cell scrolls at once.
  cursorX_ = winX1_;
  LineFeed();
}

void TextScreen::Write(std::string_view text) {
  for (char c : text) PutChar(static_cast<std::uint8_t>(c));
}

void TextScreen::Write(char c) { PutChar(static_cast<std::uint8_t>(c)); }

void TextScreen::WriteLn(std::string_view text) {
  Write(text);
  // Text that exactly fills the row has already wrapped, so this line feed then leaves an empty
  // row.
  cursorX_ = winX1_;
  LineFeed();
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  text.reserve(kScreenColumns);
  for (const Cell& c : cells_[row - 1]) text.push_back(static_cast<char>(c.ch));
  return text;
}

void TextScreen::Flush() {
  if (presenter_ != nullptr) presenter_->Present(cells_, cursorX_, cursorY_);
}

}  // namespace mwq
