#pragma once

namespace mwq::colour {

// The standard text palette.
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kMagenta = 5;
constexpr int kLightGrey = 7;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

// Requested as 12 by the warning boxes; a background keeps only the low three
// bits, which is red.
constexpr int kLightRed = 12;

}  // namespace mwq::colour
