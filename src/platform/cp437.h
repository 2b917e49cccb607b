#pragma once

#include <cstdint>
#include <optional>

namespace mwq {

// The Unicode code point shown for a code page 437 byte. Byte 0 shows as a
// space; 1-31 and 127 are the classic screen glyphs, not control characters.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The code page 437 byte showing this code point, if there is one. A space
// gives 32, never 0.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

}  // namespace mwq
