#include "selection/select_place.h"

#include <string>
#include <string_view>

#include "atlas/atlas_file.h"
#include "program/program.h"
#include "records/town_codec.h"
#include "runs/atlas_index.h"
#include "runs/atlas_table.h"
#include "selection/date_entry.h"
#include "selection/town_data_entry.h"
#include "selection/town_list.h"
#include "selection/world_town.h"
#include "ui/colours.h"
#include "ui/input_fields.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr int kPageSize = 17;  // towns in the list panel
constexpr int kListColumn = 55;
constexpr int kListRow = 2;
constexpr int kMenuChoiceGraph = 3;
constexpr double kNotSet = 1000.0;  // latitude and longitude until the atlas supplies them
constexpr std::string_view kNameTail = "              ";  // wipes a longer name before

// Sorted positions shown in the list, and the one of the current name (0: none).
struct ListView {
  int size, top, bottom, pointer;
};

void DrawCurrentPlaceBox(Program& p, int& nameColumn) {
  TextScreen& s = p.screen;
  DrawFramedBox(p, 1, 1, 46, 3, BoxColour::kCyan);
  s.GotoXY(2, 2);
  s.Write("Current Place = ");
  nameColumn = s.WhereX();
  s.WriteLn(p.Place.name + std::string(kNameTail));
  s.GotoXY(2, 3);
  s.WriteLn("Press ENTER to accept or type in new place");
}

void DrawListPanel(Program& p, int size) {
  TextScreen& s = p.screen;
  const bool colour = IsColourMonitor(p.Settings);
  s.TextBackground(colour::kBlack);
  s.Window(53, 2, 78, size + 7);  // the shadow
  s.ClrScr();
  DrawFramedBox(p, kListColumn, 1, 25, size + 1, BoxColour::kCyan);
  DrawFramedBox(p, kListColumn, size + 3, 25, 3, BoxColour::kMagenta);
  if (colour) s.TextBackground(colour::kMagenta);
  s.GotoXY(56, size + 4);
  s.Write("  CURSORS & PAGE UP/DN");
  s.GotoXY(56, size + 5);
  s.Write("     to move pointer   ");
  if (colour) s.TextBackground(colour::kBlue);
}

std::string SortedName(const Program& p, int position) { return TownName(p.Atlas[p.AtlasIndex[position]]); }

ListView InitialView(const Program& p) {
  const int count = p.AtlasCount;
  ListView v{count < kPageSize ? count : kPageSize, 1, 0, 0};
  v.bottom = v.size;
  const std::string current = UpperCaseText(p.Place.name);
  for (int i = 1; i <= count; ++i) {
    if (SortedName(p, i) == current) v.pointer = i;
  }
  if (v.pointer != 0 && (v.pointer < v.top || v.pointer > v.bottom)) {
    v.top = v.pointer;
    // The last page ends on the last town, and still shows the pointer.
    if (v.top > count - v.size) v.top = count - v.size + 1;
    v.bottom = v.top + v.size - 1;
  }
  return v;
}

void PageKey(ListView& v, int count, bool down) {
  v.top += down ? v.size : -v.size;
  v.bottom = v.top + v.size - 1;
  v.pointer = v.top;
  if (v.bottom > count) v.bottom = count;
  if (v.top >= count - v.size) {
    if (v.pointer == v.top) v.pointer = v.bottom - v.size + 1;
    v.top = v.bottom - v.size + 1;
  }
  if (v.top < 1) {
    v.top = 1;
    v.pointer = 1;
  }
  if (v.bottom < v.size) v.bottom = v.size;
}

void CursorKey(ListView& v, int count, int step) {
  v.pointer += step;
  if (v.pointer >= count) v.pointer = count;
  if (v.pointer <= 1) v.pointer = 1;
  if (v.pointer == v.bottom + 1) {
    ++v.top;
    ++v.bottom;
  } else if (v.pointer == v.top - 1) {
    --v.top;
    --v.bottom;
  }
}

// The pointed town becomes the current place, in the box and in the list.
void Refresh(Program& p, const ListView& v, int nameColumn, CursorPosition input) {
  TextScreen& s = p.screen;
  if (v.pointer > 0) {
    p.Place.name = SortedName(p, v.pointer);
    s.GotoXY(nameColumn, 2);
    s.TextBackground(IsColourMonitor(p.Settings) ? colour::kCyan : colour::kBlack);
    s.Write(p.Place.name + std::string(kNameTail));
  }
  DrawTownList(p, kListColumn, kListRow, v.top, v.bottom, UpperCaseText(p.Place.name));
  s.GotoXY(input.x, input.y);
  s.TextBackground(colour::kBlue);
}

// Moves the list for an extended key; false for a key that does not move it.
bool MoveList(ListView& v, int count, std::uint8_t scan) {
  if (count == 0) return false;  // nothing to point at
  switch (scan) {
    case key::kPgDn:
    case key::kPgUp:
      PageKey(v, count, scan == key::kPgDn);
      return true;
    case key::kDown:
    case key::kRight:
      CursorKey(v, count, +1);
      return true;
    case key::kUp:
    case key::kLeft:
      CursorKey(v, count, -1);
      return true;
    default:
      return false;
  }
}

// The key loop: ENTER keeps the current name, a letter starts a typed one.
// Returns false on ESC.
bool ChooseName(Program& p, ListView& v, int nameColumn, CursorPosition input) {
  TextScreen& s = p.screen;
  for (;;) {
    const std::uint8_t k = p.keyboard.ReadKey();
    if (k == key::kExtended) {
      if (MoveList(v, p.AtlasCount, p.keyboard.ReadKey())) Refresh(p, v, nameColumn, input);
    } else if (k == key::kEscape) {
      p.EscapeFlag = 1;
      return false;
    } else if (k == key::kEnter) {
      return true;
    } else if (IsLetterKey(k)) {
      s.Write(static_cast<char>(k));
      const std::string typed = ReadText(p, std::string(1, static_cast<char>(k)), 15);
      if (p.EscapeFlag == 1) return false;
      if (!typed.empty()) {
        p.Place.name = typed;
        return true;
      }
      DrawCurrentPlaceBox(p, nameColumn);  // the refusal box covered it
      s.TextBackground(colour::kBlue);
      s.GotoXY(input.x, input.y);
    }
  }
}

}  // namespace

void SelectPlace(Program& p) {
  TextScreen& s = p.screen;
  const CursorPosition beforeNotice = s.Cursor();
  LoadAtlas(p);
  ClearAtlasNotice(p.screen, beforeNotice);  // the boxes would leave scraps of it
  SortAtlasIndex(p);
  p.ClockZone.clear();  // only a gazetteer town kept with its zone has one
  p.Place.longitude = kNotSet;
  p.Place.latitude = kNotSet;

  int nameColumn = 0;
  DrawCurrentPlaceBox(p, nameColumn);
  s.TextBackground(colour::kBlue);
  s.GotoXY(1, 6);
  s.Write("NAME OF PLACE ?   ");
  const CursorPosition input = s.Cursor();
  ListView view = InitialView(p);
  DrawListPanel(p, view.size);
  DrawTownList(p, kListColumn, kListRow, view.top, view.bottom, UpperCaseText(p.Place.name));
  s.GotoXY(input.x, input.y);
  s.TextBackground(colour::kBlue);
  if (!ChooseName(p, view, nameColumn, input)) return;

  s.WholeScreenWindow();
  s.TextBackground(colour::kBlue);
  s.ClrScr();
  s.GotoXY(1, 6);
  s.WriteLn("NAME OF PLACE ?   " + p.Place.name);
  LoadAtlas(p);
  const PlaceLookup lookup = LoadPlaceFromAtlas(p, p.Place.name, p.Place);
  if (lookup.damage) {
    // A town a damaged file garbled is never computed with; the user types it.
    s.WriteLn();
    // Two lines: the reason alone can take most of a row.
    s.WriteLn("The atlas entry for " + p.Place.name + " is damaged:");
    s.WriteLn(*lookup.damage + ".");
    s.WriteLn("Enter remaining data manually.");
    s.WriteLn();
    EnterTownData(p);
    if (p.EscapeFlag == 1) return;
  } else if (p.Place.longitude == kNotSet && p.Place.latitude == kNotSet) {
    s.WriteLn();
    s.WriteLn("This town does not exist in atlas database");
    const TownDataOffer offer = ShowWorldTown(p, p.Place.name);
    s.WriteLn();
    EnterTownData(p, offer);
    if (p.EscapeFlag == 1) return;
  }
  if (p.MenuChoice == kMenuChoiceGraph) return;
  EnterYearAndMonth(p);
}

}  // namespace mwq
