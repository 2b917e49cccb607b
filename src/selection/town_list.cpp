/*
 * Draws one page of the town list, reaching each town through the sorted index, whose positions
 * count from 1. The arrows go first, then one row per town; the cursor and colours are left
 * changed for the caller.
 */
#include "selection/town_list.h"

#include <string>

#include "program/program.h"
#include "records/ascii_case.h"
#include "records/town_codec.h"
#include "ui/colours.h"

namespace mwq {

namespace {

constexpr char kUpArrow = 30;
constexpr char kDownArrow = 31;
constexpr int kArrowOffset = 2;  // columns right of the list's column
constexpr int kNameOffset = 6;
constexpr int kMarkOffset = 22;
constexpr std::size_t kNameField = 18;        // name and its padding
constexpr std::size_t kMarkedNameField = 19;  // the marked name and its padding

}  // namespace

void DrawTownList(Program& p, int column, int row, int first, int last, std::string_view marked) {
  TextScreen& s = p.screen;
  const bool colour = IsColourMonitor(p.Settings);
  const int listBackground = colour ? colour::kCyan : colour::kBlack;
  s.TextBackground(listBackground);
  s.GotoXY(column + kArrowOffset, row);
  // A blank is written when nothing lies beyond, which wipes an arrow left by an earlier page.
  s.Write(first > 1 ? kUpArrow : ' ');
  s.GotoXY(column + kArrowOffset, row + last - first);
  s.Write(last < p.AtlasCount ? kDownArrow : ' ');
  s.GotoXY(column, row);
  for (int position = first; position <= last; ++position) {
    // The row comes from the cursor, which the closing WriteLn moves down.
    const int y = s.WhereY();
    const std::string name = TownName(p.Atlas[p.AtlasIndex[position]]);
    s.GotoXY(column + kNameOffset, y);
    if (name != marked) {
      s.Write(PadRight(name, kNameField));
    } else {
      s.TextBackground(colour::kLightGrey);
      s.TextColor(colour ? colour::kMagenta : colour::kBlack);
      s.Write(name);
      s.TextBackground(listBackground);
      s.TextColor(colour::kWhite);
      // A marked name of 6 letters gets 13 blanks; the count is unsigned, so the name must not
      // exceed kMarkedNameField.
      s.Write(std::string(kMarkedNameField - name.size(), ' '));
      s.GotoXY(column + kMarkOffset, y);
      s.Write("<<");
    }
    s.WriteLn();
  }
}

}  // namespace mwq
