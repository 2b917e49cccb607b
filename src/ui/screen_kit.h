#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace mwq {

struct Program;

enum class BoxColour { kCyan, kMagenta, kRed };

// Clears and frames a box of w+1 columns by h+1 rows at (x, y) in its colour
// (black on a black-and-white screen); leaves the whole screen as the window.
void DrawFramedBox(Program& p, int x, int y, int w, int h, BoxColour colour);

// The same box over its black shadow two columns right and one row down.
void DrawShadowedBox(Program& p, int x, int y, int w, int h, BoxColour colour);

// The red "WARNING !" box at the top left: DrawFramedBox(1, 1, width, 3, BoxColour::kRed),
// line2 at (column2, 2) followed by a line end, line3 at (column3, 3) without
// one.
void DrawWarningBox(Program& p, int width, int column2, std::string_view line2, int column3,
                    std::string_view line3);

// From row 1 of the current window, writes `columns` spaces at column 1 of
// each of `rows` rows.
void BlankRect(TextScreen& screen, int rows, int columns);

// Clears from the cursor to the end of its line and every line below it to
// row 25, then puts the cursor back.
void ClearToEnd(TextScreen& screen);

// A fresh blue whole screen, white text, the cursor at column 1 of the row
// where a question screen begins.
void StartQuestionScreen(TextScreen& screen, int row);

// The widest line that ends where it is written: a line end after the 80th
// column would wrap onto a blank row.
inline constexpr std::size_t kFittedLineWidth = 79;

// The text cut to that width and its line ended.
void WriteFitted(TextScreen& screen, std::string text);

// Reads keys until SPACE or ESC; ESC sets EscapeFlag.
void WaitSpaceOrEsc(Program& p);

void MenuBarItem(Program& p, int selected, int item, int indent);
// A menu drawn whole (frame, heading and items) or only its items again.
enum class MenuDraw { kItems, kWhole };
int MainMenu(Program& p);      // 1..8
int AtlasMenuBar(Program& p);  // 1..5

}  // namespace mwq
