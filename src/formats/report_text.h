#pragma once

#include <cstdint>
#include <string>

#include "records/ascii_case.h"

namespace mwq {

// An angle as every report shows it: whole degrees, ":", two-digit minutes,
// then a hemisphere letter unless it reads 0:00 ("51:32" "N", "0:10" "W").
struct AnglePieces {
  std::string digits;
  std::string letter;  // empty or one character
};
AnglePieces SplitAngle(double degrees, char positiveLetter, char negativeLetter);

// The digits and the letter together: "51:32N".
std::string AngleText(double degrees, char positiveLetter, char negativeLetter);

// Hours right-aligned in hourWidth columns (a wider number takes more), ":",
// two-digit minutes: " 6:02" for width 2.
std::string ClockTimeText(std::int16_t hours, std::int16_t minutes, int hourWidth);

// Fixed-point notation with a minimum width: FixedText(18, 2, 2) is "18.00".
std::string FixedText(double value, int minWidth, int decimals);

}  // namespace mwq
