#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mwq {

// Fields of the fixed binary records, read and written in place at a byte
// offset so that the bytes around them stay as they were.

std::int16_t ReadInt16(const std::uint8_t* at);  // little-endian
void WriteInt16(std::uint8_t* at, std::int16_t value);

// A short string: one length byte, then up to `capacity` characters. A
// damaged length above the capacity reads as the capacity, and control bytes
// (ESC, CR, LF, BEL...) read as '?', so they never reach the terminal or a
// saved timetable. Writing sets the
// length and the characters only; the bytes after them keep what they held.
constexpr char kControlPlaceholder = '?';
std::string ReadShortString(const std::uint8_t* at, int capacity);
void WriteShortString(std::uint8_t* at, int capacity, std::string_view text);

}  // namespace mwq
