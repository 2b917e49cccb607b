#include <array>
#include <string>
#include <string_view>

#include "formats/version.h"
#include "program/program.h"
#include "ui/colours.h"
#include "ui/input_fields.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr char kRule = static_cast<char>(196);
constexpr int kMenuWidth = 46;

constexpr std::array<std::string_view, 8> kMainItems = {
    " 1. Calculate Prayer Times for one DAY     ", " 2. Calculate Prayer Times for one MONTH   ",
    " 3. Graph of Prayer Times vs Date          ", " 4. Qibla Direction                        ",
    " 5. Add/ Delete/ Change/ View Atlas Data   ", " 6. Change/ View Defaults                  ",
    " 7. Information on Twilight                ", " X. Exit to DOS                            ",
};

constexpr std::array<std::string_view, 5> kAtlasItems = {
    " 1. Add data                     ", " 2. Delete data                  ",
    " 3. Change data                  ", " 4. View data                    ",
    " X. Exit to Main Menu            ",
};

// What tells the two bar menus apart.
struct MenuLayout {
  std::string_view heading;
  const std::string_view* items;
  int itemCount;
  int indent;
  int gapRowsBeforeItems;  // empty rows between the heading rule and the items
  int gapRowsAfterItems;   // extra empty rows before the hint
  std::string_view hint;
  bool blueScreen;    // clear the screen in blue first
  bool escapeLeaves;  // ESC chooses the exit item
};

const MenuLayout kMainLayout{"               M A I N   M E N U              ",
                             kMainItems.data(),
                             static_cast<int>(kMainItems.size()),
                             3,
                             1,
                             0,
                             "    Use cursor keys or 1-7 to make choice",
                             true,
                             false};

const MenuLayout kAtlasLayout{"          A T L A S   D A T A B A S E         ",
                              kAtlasItems.data(),
                              static_cast<int>(kAtlasItems.size()),
                              13,
                              2,
                              2,
                              "    Use cursor keys or 1-4 to make choice",
                              false,
                              true};

int FirstItemRow(const MenuLayout& m) { return 7 + m.gapRowsBeforeItems; }

void DrawMenuFrame(Program& p, const MenuLayout& m) {
  TextScreen& s = p.screen;
  const bool colourScreen = IsColourMonitor(p.Settings);
  s.WholeScreenWindow();
  if (m.blueScreen) s.TextBackground(colour::kBlue);
  s.ClrScr();
  DrawShadowedBox(p, 17, 3, 47, 18, BoxColour::kCyan);
  s.Window(18, 4, 65, 21);
  s.GotoXY(1, 1);
  s.Write("  Mawqitar                       ");
  s.WriteLn(kVersionText);
  s.WriteLn();
  s.WriteLn();
  s.Write(std::string(kMenuWidth, kRule));
  if (colourScreen) s.TextBackground(colour::kMagenta);
  s.WriteLn();
  s.WriteLn(m.heading);
  if (colourScreen) s.TextBackground(colour::kCyan);
  s.WriteLn(std::string(kMenuWidth, kRule));
  for (int i = 0; i < m.gapRowsBeforeItems; ++i) s.WriteLn();
}

void DrawMenu(Program& p, const MenuLayout& m, int selected, MenuDraw draw) {
  TextScreen& s = p.screen;
  if (draw == MenuDraw::kWhole)
    DrawMenuFrame(p, m);
  else
    s.GotoXY(1, FirstItemRow(m));
  s.TextColor(colour::kYellow);
  for (int item = 1; item <= m.itemCount; ++item) {
    MenuBarItem(p, selected, item, m.indent);
    s.WriteLn(m.items[item - 1]);
  }
  s.TextColor(colour::kWhite);
  s.TextBackground(IsColourMonitor(p.Settings) ? colour::kCyan : colour::kBlack);
  s.WriteLn();
  for (int i = 0; i < m.gapRowsAfterItems; ++i) s.WriteLn();
  s.Write(m.hint);
}

// Moves the bar for an arrow key; wraps between 1 and count.
int MoveCursor(int cursor, std::uint8_t scan, int count) {
  if (scan == key::kUp || scan == key::kLeft) --cursor;
  if (scan == key::kDown || scan == key::kRight) ++cursor;
  if (cursor > count) cursor = 1;
  if (cursor < 1) cursor = count;
  return cursor;
}

// The main menu chooses 1..7 by digit and 8 by X; the atlas menu 1..4 by
// digit and 5 by X or ESC.
int ChoiceForKey(std::uint8_t k, const MenuLayout& m) {
  const int exitItem = m.itemCount;
  const int upper = UpperCaseKey(k);
  if (upper >= '1' && upper < '1' + exitItem - 1) return upper - '0';
  if (upper == 'X') return exitItem;
  if (m.escapeLeaves && k == key::kEscape) return exitItem;
  return 0;
}

int RunMenu(Program& p, const MenuLayout& m) {
  int chosen = 0;
  DrawMenu(p, m, p.MenuCursor, MenuDraw::kWhole);
  std::uint8_t k;
  do {
    k = p.keyboard.ReadKey();
    const std::uint8_t scan = (k == key::kExtended) ? p.keyboard.ReadKey() : key::kSpace;
    p.MenuCursor = static_cast<std::int16_t>(MoveCursor(p.MenuCursor, scan, m.itemCount));
    DrawMenu(p, m, p.MenuCursor, MenuDraw::kItems);
    if (const int c = ChoiceForKey(k, m); c > 0) chosen = c;
  } while (k != key::kEnter && chosen == 0);
  if (chosen == 0) chosen = p.MenuCursor;
  p.screen.WholeScreenWindow();
  p.screen.TextBackground(colour::kBlue);
  return chosen;
}

}  // namespace

int MainMenu(Program& p) {
  p.MenuCursor = p.LastMainChoice;
  const int chosen = RunMenu(p, kMainLayout);
  p.LastMainChoice = static_cast<std::int16_t>(chosen);
  return chosen;
}

int AtlasMenuBar(Program& p) {
  p.EscapeFlag = 0;
  p.MenuCursor = 4;
  return RunMenu(p, kAtlasLayout);
}

}  // namespace mwq
