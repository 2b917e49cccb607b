#pragma once

#include <array>
#include <cstdint>

namespace mwq {

// One 8 x 8 character: eight rows from the top, bit 7 the leftmost pixel.
using Glyph8x8 = std::array<std::uint8_t, 8>;

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 8;

// The graphics screen's font, indexed by code page 437 byte. Bytes 0 and 255
// are blank, as on the PC.
extern const std::array<Glyph8x8, 256> kFont8x8;

}  // namespace mwq
