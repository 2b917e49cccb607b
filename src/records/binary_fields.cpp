/*
 * Converts integers and length-prefixed strings to and from raw record bytes; the caller must
 * supply a pointer with room for the whole field.
 */
#include "records/binary_fields.h"

#include <algorithm>

namespace mwq {

namespace {

bool IsControlByte(std::uint8_t b) { return b < 32 || b == 127; }

}  // namespace

std::int16_t ReadInt16(const std::uint8_t* at) {
  // Bytes CA 07 give 0x07CA, or 1994; FF FF give -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

void WriteInt16(std::uint8_t* at, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  at[0] = static_cast<std::uint8_t>(bits & 0xFF);
  at[1] = static_cast<std::uint8_t>(bits >> 8);
}

std::string ReadShortString(const std::uint8_t* at, int capacity) {
  // The clamp keeps a damaged length from reading into the next field.
  const int length = std::min<int>(at[0], capacity);
  std::string text(reinterpret_cast<const char*>(at + 1), static_cast<std::size_t>(length));
  for (char& c : text) {
    if (IsControlByte(static_cast<std::uint8_t>(c))) c = kControlPlaceholder;
  }
  return text;
}

void WriteShortString(std::uint8_t* at, int capacity, std::string_view text) {
  // Longer text is cut to the capacity, which must not exceed 255 to fit the length byte.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(capacity));
  at[0] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, at + 1);
}

}  // namespace mwq
