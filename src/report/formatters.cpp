#include "report/formatters.h"

#include <string>

#include "formats/report_text.h"
#include "program/program.h"
#include "report/report_output.h"

namespace mwq {

void ShowAngle(TextScreen& screen, double value, char positiveLetter, char negativeLetter, char mode,
               std::int16_t x, std::int16_t y, GraphicsText* graphics) {
  const AnglePieces pieces = SplitAngle(value, positiveLetter, negativeLetter);
  if (mode == 'T') {
    screen.Write(pieces.digits + pieces.letter);
    return;
  }
  if (graphics != nullptr) DrawAngle(*graphics, value, positiveLetter, negativeLetter, x, y);
}

void DrawAngle(GraphicsText& graphics, double value, char positiveLetter, char negativeLetter, int x, int y) {
  const AnglePieces pieces = SplitAngle(value, positiveLetter, negativeLetter);
  graphics.OutTextXY(x, y, pieces.digits);
  if (!pieces.letter.empty()) graphics.OutTextXY(x + graphics.TextWidth(pieces.digits), y, pieces.letter);
}

void PrintAngle(Program& p, double value, char positiveLetter, char negativeLetter) {
  PrintText(p, AngleText(value, positiveLetter, negativeLetter));
}

void ShowClockTime(TextScreen& screen, std::int16_t hours, std::int16_t minutes, int hourWidth,
                   std::string_view tail) {
  screen.Write(ClockTimeText(hours, minutes, hourWidth));
  screen.Write(tail);
  if (tail.empty()) screen.WriteLn();
}

void PrintClockTime(Program& p, std::int16_t hours, std::int16_t minutes, int hourWidth,
                    std::string_view tail) {
  PrintText(p, ClockTimeText(hours, minutes, hourWidth));
  PrintText(p, tail);
  if (tail.empty()) PrintLine(p);
}

}  // namespace mwq
