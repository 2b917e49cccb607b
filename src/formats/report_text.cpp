#include "formats/report_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/math_helpers.h"

namespace mwq {

namespace {

constexpr double kMinutesPerDegree = 60.0;
constexpr int kMinutesCarry = 60;

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

AnglePieces SplitAngle(double degrees, char positiveLetter, char negativeLetter) {
  // Saturated far below INT_MIN, so std::abs below is always defined; the
  // minutes come from the real fraction, whatever the saturation did.
  const double truncated = std::trunc(degrees);
  int whole = SaturatingCast<std::int16_t>(truncated);
  int minutes = SaturatingCast<std::int16_t>(RoundHalfEven((degrees - truncated) * kMinutesPerDegree));
  // A value just short of a whole degree rounds up to it, on either side of zero.
  if (minutes == kMinutesCarry) {
    minutes = 0;
    ++whole;
  } else if (minutes == -kMinutesCarry) {
    minutes = 0;
    --whole;
  }
  AnglePieces pieces{std::to_string(std::abs(whole)) + ":" + TwoDigits(std::abs(minutes)), ""};
  if (whole == 0 && minutes == 0) return pieces;
  if (degrees > 0) pieces.letter = positiveLetter;
  if (degrees < 0) pieces.letter = negativeLetter;
  return pieces;
}

std::string AngleText(double degrees, char positiveLetter, char negativeLetter) {
  AnglePieces pieces = SplitAngle(degrees, positiveLetter, negativeLetter);
  return pieces.digits + pieces.letter;
}

std::string ClockTimeText(std::int16_t hours, std::int16_t minutes, int hourWidth) {
  std::string h = std::to_string(hours);
  if (static_cast<int>(h.size()) < hourWidth)
    h.insert(0, static_cast<std::size_t>(hourWidth) - h.size(), ' ');
  return h + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

std::string FixedText(double value, int minWidth, int decimals) {
  char buffer[64];
  // Adding zero turns a negative zero into a plain one: no "-0.0".
  std::snprintf(buffer, sizeof buffer, "%*.*f", minWidth, decimals, value + 0.0);
  return buffer;
}

}  // namespace mwq
