#include "report/month_screen.h"

#include <string>

#include "formats/convention_text.h"
#include "formats/month_layout.h"
#include "formats/report_text.h"
#include "program/program.h"
#include "records/ascii_case.h"
#include "ui/colours.h"

namespace mwq {

namespace {

constexpr int kMonthColumn = 34;   // the month and year start here, over whatever is there
constexpr int kSecondColumn = 36;  // second half of the header lines
constexpr int kFirstRowLine = 9;   // screen row of the first day row

void AtColumn(TextScreen& s, int column) { s.GotoXY(column, s.WhereY()); }

void PlaceLine(Program& p, const ReportDay& day) {
  TextScreen& s = p.screen;
  s.Write(MonthPlaceText(p));
  AtColumn(s, kMonthColumn);
  s.WriteLn("  " + UpperCaseText(day.monthName) + " " + std::to_string(p.CurrentDate.year));
}

void ZoneLine(Program& p) {
  TextScreen& s = p.screen;
  s.Write(RunZoneText(p));
  // A long zone name ("America/Argentina/ComodRivadavia") is not written over.
  if (s.WhereX() < kSecondColumn) {
    AtColumn(s, kSecondColumn);
  } else {
    s.Write("  ");
  }
  s.WriteLn("Height ASL: " + std::to_string(p.Place.height) + "m     ");
}

void TwilightLine(Program& p) {
  TextScreen& s = p.screen;
  if (NamesMethodTwilight(p)) {
    s.WriteLn(MonthMethodTwilightText(p));
    return;
  }
  s.Write("Twilight angle Fajr: " + FixedText(p.Settings.fajrAngle, 2, 2) + " deg, ");
  AtColumn(s, kSecondColumn);
  s.WriteLn("Isha: " + FixedText(p.Settings.ishaAngle, 2, 2) + " deg");
}

void SummerLine(Program& p) {
  TextScreen& s = p.screen;
  if (p.Place.summerTime != 1) {
    s.WriteLn();
    return;
  }
  s.Write("Summer Time:   starts " + SummerStartText(p));
  AtColumn(s, kSecondColumn);
  s.WriteLn("finishes " + SummerEndText(p));
}

}  // namespace

void WriteMonthScreenHeader(Program& p, const ReportDay& day) {
  TextScreen& s = p.screen;
  s.WholeScreenWindow();
  s.ClrScr();
  s.WriteLn(p.MonthRule);
  PlaceLine(p, day);
  ZoneLine(p);
  TwilightLine(p);
  SummerLine(p);
  s.WriteLn(p.MonthRule);
  s.TextBackground(colour::kMagenta);
  s.WriteLn(p.MonthHeading);
  s.TextBackground(colour::kBlue);
  s.WriteLn(p.MonthRule);
  s.Window(1, kFirstRowLine, kScreenColumns, kScreenRows);
}

void PauseMonthTable(Program& p) {
  TextScreen& s = p.screen;
  const int row = s.WhereY();
  s.WriteLn();
  s.Write("Press any key to continue...");
  const std::uint8_t k = p.keyboard.ReadKey();
  if (k == key::kEscape) {
    p.EscapeFlag = 1;
    return;
  }
  if (k == key::kExtended) p.keyboard.ReadKey();  // the rest of the same key
  s.GotoXY(1, row + 1);
  s.ClrEol();
  s.GotoXY(1, row);
}

}  // namespace mwq
