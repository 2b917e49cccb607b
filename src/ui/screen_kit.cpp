#include "ui/screen_kit.h"

#include <cctype>
#include <string>

#include "program/program.h"
#include "ui/colours.h"

namespace mwq {

namespace {

constexpr char kShade = static_cast<char>(176);  // light shade: box frames

}  // namespace

void DrawFramedBox(Program& p, int x, int y, int w, int h, BoxColour colour) {
  TextScreen& s = p.screen;
  s.Window(x, y, x + w, y + h);
  switch (colour) {
    case BoxColour::kCyan:
      s.TextBackground(colour::kCyan);
      break;
    case BoxColour::kMagenta:
      s.TextBackground(colour::kMagenta);
      break;
    case BoxColour::kRed:
      s.TextBackground(colour::kLightRed);
      break;
  }
  if (!IsColourMonitor(p.Settings)) s.TextBackground(colour::kBlack);
  s.ClrScr();
  // One row more, so that writing the bottom-right corner does not scroll.
  s.Window(x, y, x + w, y + h + 1);
  for (int i = 1; i <= w; ++i) {
    s.GotoXY(i, 1);
    s.Write(kShade);
    s.GotoXY(i, h + 1);
    s.Write(kShade);
  }
  for (int i = 1; i <= h + 1; ++i) {
    s.GotoXY(1, i);
    s.Write(kShade);
    s.GotoXY(w + 1, i);
    s.Write(kShade);
  }
  s.WholeScreenWindow();
}

void DrawShadowedBox(Program& p, int x, int y, int w, int h, BoxColour colour) {
  TextScreen& s = p.screen;
  s.Window(x + 2, y + 1, x + w + 2, y + h + 1);
  s.TextBackground(colour::kBlack);
  s.ClrScr();
  DrawFramedBox(p, x, y, w, h, colour);
}

void DrawWarningBox(Program& p, int width, int column2, std::string_view line2, int column3,
                    std::string_view line3) {
  DrawFramedBox(p, 1, 1, width, 3, BoxColour::kRed);
  p.screen.GotoXY(column2, 2);
  p.screen.WriteLn(line2);
  p.screen.GotoXY(column3, 3);
  p.screen.Write(line3);
}

void BlankRect(TextScreen& screen, int rows, int columns) {
  const std::string blanks(static_cast<std::size_t>(columns), ' ');
  for (int row = 1; row <= rows; ++row) {
    screen.GotoXY(1, row);
    screen.Write(blanks);
  }
}

void ClearToEnd(TextScreen& screen) {
  TextScreen& s = screen;
  const int x = s.WhereX();
  const int y = s.WhereY();
  s.ClrEol();
  for (int row = y + 1; row <= kScreenRows; ++row) {
    s.GotoXY(1, row);
    s.ClrEol();
  }
  s.GotoXY(x, y);
}

void StartQuestionScreen(TextScreen& screen, int row) {
  TextScreen& s = screen;
  s.WholeScreenWindow();
  s.TextBackground(colour::kBlue);
  s.TextColor(colour::kWhite);
  s.ClrScr();
  s.GotoXY(1, row);
}

void WriteFitted(TextScreen& screen, std::string text) {
  if (text.size() > kFittedLineWidth) text.resize(kFittedLineWidth);
  screen.WriteLn(text);
}

void WaitSpaceOrEsc(Program& p) {
  std::uint8_t k;
  do {
    k = p.keyboard.ReadKey();
    if (k == key::kEscape) p.EscapeFlag = 1;
  } while (k != key::kSpace && k != key::kEscape);
}

void MenuBarItem(Program& p, int selected, int item, int indent) {
  TextScreen& s = p.screen;
  if (IsColourMonitor(p.Settings)) {
    s.TextBackground(item == selected ? colour::kBlue : colour::kCyan);
    s.TextColor(item == selected ? colour::kWhite : colour::kYellow);
  } else {
    // Light grey is requested as 15; a background keeps the low three bits.
    s.TextBackground(item == selected ? colour::kWhite : colour::kBlack);
    s.TextColor(item == selected ? colour::kBlack : colour::kYellow);
  }
  s.Write(std::string(static_cast<std::size_t>(indent), ' '));
}

}  // namespace mwq
