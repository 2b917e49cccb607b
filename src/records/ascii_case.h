#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mwq {

// Case rules of names and keys: plain ASCII, whatever the user's locale, so
// that code page 437 bytes above 127 are never changed.

// 'a'..'z' folded to 'A'..'Z', every other code unchanged.
std::uint8_t UpperCaseKey(std::uint8_t k);
std::string UpperCaseText(std::string_view text);

bool IsLetterKey(std::uint8_t k);  // 'A'..'Z' or 'a'..'z'
bool IsDigitKey(std::uint8_t k);   // '0'..'9'
bool IsLetterOrDigit(char c);

// The text followed by spaces up to the given length; longer text is kept whole.
std::string PadRight(std::string text, std::size_t length);

}  // namespace mwq
