#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace mwq {
namespace {

std::string Columns(const TextScreen& s, int row, int from, int to) {
  return s.RowText(row).substr(from - 1, to - from + 1);
}

// A screen filled with dots in colour 2 on 3, so every change shows.
struct Marked {
  Marked() {
    s.TextColor(2);
    s.TextBackground(3);
    for (int row = 1; row <= kScreenRows; ++row) {
      s.GotoXY(1, row);
      for (int column = 1; column <= kScreenColumns; ++column)
        if (row < kScreenRows || column < kScreenColumns) s.Write('.');
    }
  }
  TextScreen s;
};

TEST(TextScreen, StartsBlankLightGreyOnBlackWithTheWholeScreenAsWindow) {
  TextScreen s;
  EXPECT_EQ(s.At(1, 1), (Cell{' ', 7, 0}));
  EXPECT_EQ(s.At(80, 25), (Cell{' ', 7, 0}));
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 1);
  EXPECT_EQ(s.WindowRight(), 80);
  EXPECT_EQ(s.WindowBottom(), 25);
}

TEST(TextScreen, WritingStoresTheCurrentColoursAndAdvances) {
  TextScreen s;
  s.TextColor(14);
  s.TextBackground(1);
  s.Write("Ab");
  EXPECT_EQ(s.At(1, 1), (Cell{'A', 14, 1}));
  EXPECT_EQ(s.At(2, 1), (Cell{'b', 14, 1}));
  EXPECT_EQ(s.WhereX(), 3);
  s.TextBackground(9);  // only eight backgrounds
  EXPECT_EQ(s.CurrentBackground(), 1);
}

TEST(TextScreen, GotoXYIsWindowRelativeAndIgnoredOutsideIt) {
  TextScreen s;
  s.Window(11, 6, 30, 10);
  EXPECT_EQ(s.CursorColumn(), 11);  // Window homes the cursor
  EXPECT_EQ(s.CursorRow(), 6);
  s.GotoXY(5, 2);
  EXPECT_EQ(s.CursorColumn(), 15);
  EXPECT_EQ(s.CursorRow(), 7);
  EXPECT_EQ(s.WhereX(), 5);
  EXPECT_EQ(s.WhereY(), 2);
  const std::pair<int, int> outside[] = {{0, 1}, {1, 0}, {21, 1}, {1, 6}, {-3, 2}, {80, 25}};
  for (auto [x, y] : outside) {
    s.GotoXY(x, y);
    EXPECT_EQ(s.WhereX(), 5) << x << "," << y;
    EXPECT_EQ(s.WhereY(), 2) << x << "," << y;
  }
  s.GotoXY(20, 5);  // the window's last cell is inside
  EXPECT_EQ(s.CursorColumn(), 30);
  EXPECT_EQ(s.CursorRow(), 10);
}

TEST(TextScreen, InvalidWindowsAreIgnored) {
  TextScreen s;
  s.Window(5, 5, 20, 20);
  s.GotoXY(3, 3);
  const int bad[][4] = {{0, 1, 10, 10}, {1, 1, 81, 10}, {1, 1, 10, 26}, {10, 1, 9, 5}, {1, 8, 5, 7}};
  for (const auto& w : bad) s.Window(w[0], w[1], w[2], w[3]);
  EXPECT_EQ(s.WindowLeft(), 5);
  EXPECT_EQ(s.WindowBottom(), 20);
  EXPECT_EQ(s.WhereX(), 3);  // the cursor did not move either
  s.Window(7, 7, 7, 7);      // a single cell is a window
  EXPECT_EQ(s.WindowRight(), 7);
}

TEST(TextScreen, WrapsAtTheWindowsRightEdge) {
  Marked m;
  m.s.Window(11, 3, 15, 8);
  m.s.Write("abcdefg");
  EXPECT_EQ(Columns(m.s, 3, 10, 16), ".abcde.");
  EXPECT_EQ(Columns(m.s, 4, 10, 16), ".fg....");
  EXPECT_EQ(m.s.WhereX(), 3);
  EXPECT_EQ(m.s.WhereY(), 2);
}

TEST(TextScreen, WritingTheWindowsBottomRightCellScrollsOnlyTheWindow) {
  Marked m;
  m.s.Window(11, 3, 15, 5);
  m.s.TextBackground(4);
  m.s.Write("11111222223333");
  EXPECT_EQ(Columns(m.s, 5, 11, 15), "3333.");  // not yet: the last cell is still free
  m.s.Write("3");
  EXPECT_EQ(Columns(m.s, 2, 10, 16), ".......");  // above the window: untouched
  EXPECT_EQ(Columns(m.s, 3, 10, 16), ".22222.");
  EXPECT_EQ(Columns(m.s, 4, 10, 16), ".33333.");
  EXPECT_EQ(Columns(m.s, 5, 10, 16), ".     .");
  EXPECT_EQ(Columns(m.s, 6, 10, 16), ".......");  // below: untouched
  EXPECT_EQ(m.s.At(11, 5), (Cell{' ', 2, 4}));    // the new row in the current background
  EXPECT_EQ(m.s.At(10, 5), (Cell{'.', 2, 3}));
  EXPECT_EQ(m.s.At(11, 3).bg, 4);  // scrolled cells keep their colours
  EXPECT_EQ(m.s.WhereX(), 1);
  EXPECT_EQ(m.s.WhereY(), 3);
}

TEST(TextScreen, TheWholeScreenScrollsAtItsLastCell) {
  TextScreen s;
  s.GotoXY(1, 1);
  s.Write("top");
  s.GotoXY(80, 25);
  s.Write('Z');
  EXPECT_EQ(s.At(80, 24).ch, 'Z');
  EXPECT_EQ(s.RowText(25), std::string(80, ' '));
  EXPECT_EQ(s.CursorColumn(), 1);
  EXPECT_EQ(s.CursorRow(), 25);
}

TEST(TextScreen, LineEndsGoToTheNextRowAndScrollAtTheBottom) {
  Marked m;
  m.s.Window(11, 3, 15, 4);
  m.s.WriteLn("ab");
  EXPECT_EQ(m.s.WhereX(), 1);
  EXPECT_EQ(m.s.WhereY(), 2);
  m.s.WriteLn("cd");
  EXPECT_EQ(Columns(m.s, 3, 11, 15), "cd...");
  EXPECT_EQ(Columns(m.s, 4, 11, 15), "     ");
  EXPECT_EQ(m.s.WhereY(), 2);
  // A row filled to the edge wraps, then the line end adds one more row.
  m.s.Window(1, 10, 80, 25);
  m.s.WriteLn(std::string(80, 'x'));
  EXPECT_EQ(m.s.WhereY(), 3);
}

TEST(TextScreen, ControlCharactersInText) {
  Marked m;
  m.s.Window(11, 3, 20, 6);
  m.s.Write("abc\rX");  // CR: back to the window's first column
  EXPECT_EQ(Columns(m.s, 3, 11, 13), "Xbc");
  m.s.Write("\nY");  // LF: down one row, same column
  EXPECT_EQ(m.s.At(12, 4).ch, 'Y');
  m.s.Write("\b\bZ");  // BS: left without erasing, never past the window's edge
  EXPECT_EQ(Columns(m.s, 4, 10, 13), ".ZY.");
  m.s.Write("\b\b\bW\a");  // BEL: nothing shown
  EXPECT_EQ(Columns(m.s, 4, 10, 13), ".WY.");
  EXPECT_EQ(m.s.WhereX(), 2);
  m.s.GotoXY(1, 4);
  m.s.Write("\n");  // LF on the last row scrolls
  EXPECT_EQ(Columns(m.s, 3, 10, 13), ".WY.");
}

TEST(TextScreen, ClrEolClearsToTheWindowsRightEdgeOnly) {
  Marked m;
  m.s.Window(11, 3, 20, 6);
  m.s.GotoXY(4, 2);
  m.s.TextBackground(5);
  m.s.ClrEol();
  EXPECT_EQ(Columns(m.s, 4, 10, 21), "....       .");
  EXPECT_EQ(m.s.At(14, 4), (Cell{' ', 2, 5}));
  EXPECT_EQ(m.s.At(13, 4).bg, 3);
  EXPECT_EQ(m.s.WhereX(), 4);  // the cursor stays
  EXPECT_EQ(m.s.WhereY(), 2);
}

TEST(TextScreen, ClrScrFillsTheWindowAndHomesTheCursor) {
  Marked m;
  m.s.Window(11, 3, 20, 6);
  m.s.GotoXY(5, 3);
  m.s.TextBackground(1);
  m.s.ClrScr();
  for (int row = 3; row <= 6; ++row) EXPECT_EQ(Columns(m.s, row, 10, 21), ".          .") << row;
  EXPECT_EQ(Columns(m.s, 2, 10, 21), "............");
  EXPECT_EQ(Columns(m.s, 7, 10, 21), "............");
  EXPECT_EQ(m.s.At(20, 6), (Cell{' ', 2, 1}));
  EXPECT_EQ(m.s.CursorColumn(), 11);
  EXPECT_EQ(m.s.CursorRow(), 3);
}

struct RecordingPresenter : ScreenPresenter {
  void Present(const CellGrid& cells, int column, int row) override {
    ++calls;
    topLeft = cells[0][0];
    cursorColumn = column;
    cursorRow = row;
  }
  int calls = 0;
  Cell topLeft;
  int cursorColumn = 0, cursorRow = 0;
};

TEST(TextScreen, FlushShowsTheCellsAndTheScreenCursorToThePresenter) {
  TextScreen s;
  RecordingPresenter presenter;
  s.Write("Q");
  EXPECT_EQ(presenter.calls, 0);
  s.SetPresenter(&presenter);
  s.Window(41, 11, 60, 20);
  s.GotoXY(3, 2);
  EXPECT_EQ(presenter.calls, 0);  // nothing is shown until a flush
  s.Flush();
  EXPECT_EQ(presenter.calls, 1);
  EXPECT_EQ(presenter.topLeft.ch, 'Q');
  EXPECT_EQ(presenter.cursorColumn, 43);
  EXPECT_EQ(presenter.cursorRow, 12);
  s.SetPresenter(nullptr);
  s.Flush();
  EXPECT_EQ(presenter.calls, 1);
}

}  // namespace
}  // namespace mwq
