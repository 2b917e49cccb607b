#include "atlas_editor/atlas_browser.h"

#include <algorithm>
#include <string>

#include "program/program.h"
#include "records/town_codec.h"
#include "report/formatters.h"
#include "ui/colours.h"

namespace mwq {

namespace {

constexpr int kPageSize = 10;
constexpr char kUpArrow = 30;
constexpr char kDownArrow = 31;

void ColourBackground(Program& p, int background) {
  if (IsColourMonitor(p.Settings)) p.screen.TextBackground(background);
}

}  // namespace

void ShowAtlasPage(Program& p, int column, int row, int first, int last) {
  TextScreen& s = p.screen;
  const std::string rule(79, '=');
  s.TextBackground(colour::kBlue);
  s.ClrScr();
  s.WriteLn(rule);
  ColourBackground(p, colour::kMagenta);
  s.WriteLn("      TOWN            COUNTRY          LAT      LONG     REF     HASL   SUMMER?");
  ColourBackground(p, colour::kBlue);
  s.WriteLn(rule);
  ColourBackground(p, colour::kMagenta);
  s.GotoXY(column, row - 3);
  s.Write(first > 1 ? kUpArrow : ' ');
  s.GotoXY(column + 2, row - 3);
  s.Write(last < p.AtlasCount ? kDownArrow : ' ');
  s.GotoXY(column, row);
  s.TextBackground(colour::kBlue);
  for (int position = first; position <= last; ++position) {
    const Town& t = p.Atlas[p.AtlasIndex[position]];
    const int y = s.WhereY();
    s.Write(std::to_string(position) + ":");
    s.GotoXY(column + 5, y);
    s.Write(TownName(t));
    s.GotoXY(23, y);
    s.Write(TownCountry(t));
    s.GotoXY(column + 38, y);
    ShowAngle(p.screen, TownLatitude(t), 'N', 'S', 'T', 0, 0);
    s.GotoXY(column + 47, y);
    ShowAngle(p.screen, TownLongitude(t), 'E', 'W', 'T', 0, 0);
    s.GotoXY(column + 56, y);
    ShowAngle(p.screen, TownRefLongitude(t), 'E', 'W', 'T', 0, 0);
    s.GotoXY(column + 66, y);
    s.Write(std::to_string(TownHeight(t)));
    s.GotoXY(column + 75, y);
    s.Write(std::to_string(TownSummerTime(t)));
    s.WriteLn();
    s.WriteLn();
  }
  ColourBackground(p, colour::kMagenta);
  s.Write("        PAGE UP/DOWN to browse, SPACE BAR to return to Atlas Menu...           ");
  s.GotoXY(s.WhereX() - 11, s.WhereY());
  s.TextBackground(colour::kBlue);
}

void BrowseAtlas(Program& p) {
  const int count = p.AtlasCount;
  const int page = std::min(kPageSize, count);
  int first = 1;
  int last = std::min(page, count);
  ShowAtlasPage(p, 1, 5, first, last);
  for (;;) {
    std::uint8_t k = p.keyboard.ReadKey();
    if (k == key::kExtended) {
      const std::uint8_t scan = p.keyboard.ReadKey();
      if (scan != key::kPgDn && scan != key::kPgUp) continue;
      if (scan == key::kPgDn) {
        first += page;
      } else {
        first -= page;
      }
      last = first + page - 1;
      // Both ends show a full page: the last ten towns, or the first ten.
      if (last > count) last = count;
      if (count - page <= first) first = last - page + 1;
      if (first < 1) first = 1;
      if (last < page) last = page;
      ShowAtlasPage(p, 1, 5, first, last);
      continue;
    }
    if (k == key::kEscape) {
      p.EscapeFlag = 1;
      return;
    }
    if (k == key::kSpace) return;
  }
}

}  // namespace mwq
