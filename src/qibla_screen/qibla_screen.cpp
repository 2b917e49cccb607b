#include "qibla_screen/qibla_screen.h"

#include <string_view>

#include "formats/qibla_report.h"
#include "program/program.h"
#include "program/qibla_calculation.h"
#include "selection/date_entry.h"
#include "selection/select_place.h"
#include "ui/colours.h"
#include "ui/input_fields.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr std::string_view kOutputQuestion = "Do you want output in TEXT or GRAPHICS (map) mode   T/G ? ";
constexpr std::string_view kClosingPrompt = "Press SPACE BAR to return to main menu...";

constexpr int kReportRow = 6;

void ResetMapView(MapView& map) { map = MapView{}; }

}  // namespace

void WriteQiblaReportLines(Program& p) {
  TextScreen& s = p.screen;
  s.ClrScr();
  s.GotoXY(1, kReportRow);
  for (const QiblaReportLine& line : QiblaReportLines(p.Place, p.CurrentDate, p.Qibla, p.Magnetic)) {
    if (line.colour == QiblaLineColour::kReading) s.TextColor(colour::kLightRed);
    if (line.colour == QiblaLineColour::kPlain) s.TextColor(colour::kWhite);
    s.WriteLn(line.text);
  }
}

namespace {

void WriteTextReport(Program& p) {
  WriteQiblaReportLines(p);
  TextScreen& s = p.screen;
  s.WriteLn();
  s.WriteLn();
  s.WriteLn();
  s.Write(kClosingPrompt);
  WaitSpaceOrEsc(p);
}

}  // namespace

QiblaOutput QiblaScreen(Program& p) {
  ResetMapView(p.Map);
  p.screen.ClrScr();
  SelectPlace(p);
  if (p.EscapeFlag == 1) return QiblaOutput::kDone;
  TakeSummerWindow(p);
  EnterDate(p, RunKind::kDay, 0);
  if (p.EscapeFlag == 1) return QiblaOutput::kDone;
  p.Map.viewLatitude = p.Place.latitude;

  p.screen.ClrScr();
  p.screen.GotoXY(1, kReportRow);
  p.screen.Write(kOutputQuestion);
  ComputeQibla(p);
  // ESC answers T: the report is still shown.
  if (ReadChoice(p, 'T', 'G', 'T') == 'G' && p.EscapeFlag == 0) return QiblaOutput::kMap;
  WriteTextReport(p);
  return QiblaOutput::kDone;
}

}  // namespace mwq
