#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graphics_text.h"
#include "platform/text_screen.h"

namespace mwq {

struct Program;

// An angle (degrees) as AngleText gives it. Mode 'T': at the text cursor, no
// line end. Any other mode: drawn through `graphics` at pixel (x, y), the
// letter just right of the digits; nothing when no graphics text is given.
void ShowAngle(TextScreen& screen, double value, char positiveLetter, char negativeLetter, char mode,
               std::int16_t x, std::int16_t y, GraphicsText* graphics = nullptr);

// The same text drawn through `graphics` at pixel (x, y), the letter just
// right of the digits.
void DrawAngle(GraphicsText& graphics, double value, char positiveLetter, char negativeLetter, int x, int y);

// The same text as ShowAngle in mode 'T', on the report copy.
void PrintAngle(Program& p, double value, char positiveLetter, char negativeLetter);

// Hours right-aligned in hourWidth, ":", two-digit minutes, then tail; an empty
// tail ends the line. ShowClockTime writes to the screen, PrintClockTime to the
// report copy (with a CR LF line end).
void ShowClockTime(TextScreen& screen, std::int16_t hours, std::int16_t minutes, int hourWidth,
                   std::string_view tail);
void PrintClockTime(Program& p, std::int16_t hours, std::int16_t minutes, int hourWidth,
                    std::string_view tail);

}  // namespace mwq
