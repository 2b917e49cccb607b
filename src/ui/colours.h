#pragma once

namespace mwq::colour {

// The standard 16-colour palette, of the text screen and of the graphics
// screen alike.
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kMagenta = 5;
constexpr int kLightGrey = 7;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightMagenta = 13;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

// Requested as 12 by the warning boxes; a background keeps only the low three
// bits, which is red.
constexpr int kLightRed = 12;

}  // namespace mwq::colour
