#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mwq::gazetteer {

struct Utf8CodePoint {
  std::uint32_t value = 0;
  std::size_t length = 1;  // bytes taken, at least one
};

// The code point at text[at]. A byte that begins no well-formed sequence
// (a stray continuation, an overlong form, a sequence cut short) is taken
// alone, as the code point U+FFFD, so a query in another encoding never
// stops the reading.
Utf8CodePoint DecodeUtf8(std::string_view text, std::size_t at);

// A-Z in lower case, every other byte as it is: the same in every locale
// (Turkish I would otherwise stay I).
inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Runs of spaces made one, none at either end.
std::string CollapseSpaces(std::string_view text);

}  // namespace mwq::gazetteer
