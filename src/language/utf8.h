#pragma once

#include <string>
#include <string_view>

namespace mwq {

// Whether the text is well-formed UTF-8 (no overlong form, no surrogate).
bool IsUtf8(std::string_view text);

// The code point's UTF-8 bytes, added to `out` (the Basic Multilingual Plane:
// every character the program writes).
void AppendUtf8(std::string& out, char32_t c);

// The text without the blanks at either end (spaces and tabs unless told).
std::string_view Trimmed(std::string_view text, std::string_view blanks = " \t");

}  // namespace mwq
