#include "platform/read_line.h"

namespace mwq {
namespace {

// The cell before the cursor, going back up a row when the echo wrapped.
void StepBack(TextScreen& screen) {
  if (screen.WhereX() > 1)
    screen.GotoXY(screen.WhereX() - 1, screen.WhereY());
  else if (screen.WhereY() > 1)
    screen.GotoXY(screen.WindowRight() - screen.WindowLeft() + 1, screen.WhereY() - 1);
}

void EraseLastEcho(TextScreen& screen) {
  StepBack(screen);
  int x = screen.WhereX();
  int y = screen.WhereY();
  screen.Write(' ');
  screen.GotoXY(x, y);
}

}  // namespace

std::string ReadLine(TextScreen& screen, Keyboard& keyboard, std::size_t maxLength) {
  std::string text;
  for (;;) {
    std::uint8_t code = keyboard.ReadKey();
    if (code == key::kExtended) {
      keyboard.ReadKey();  // the scan code: cursor and function keys do nothing here
    } else if (code == key::kEnter) {
      screen.WriteLn();
      return text;
    } else if (code == key::kBackspace) {
      if (text.empty()) continue;
      text.pop_back();
      EraseLastEcho(screen);
    } else if (code == key::kEscape) {
      for (; !text.empty(); text.pop_back()) EraseLastEcho(screen);
    } else if (code >= key::kSpace && text.size() < maxLength) {
      screen.Write(static_cast<char>(code));
      text.push_back(static_cast<char>(code));
    }
  }
}

}  // namespace mwq
