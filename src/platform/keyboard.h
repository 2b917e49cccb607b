#pragma once

#include <cstdint>

namespace mwq {

// DOS key codes: an ordinary key is its code; an extended key arrives as 0
// followed by its scan code.
namespace key {
constexpr std::uint8_t kExtended = 0;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kSpace = 32;
// Scan codes (second code of an extended key).
constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
constexpr std::uint8_t kHome = 71;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kPgUp = 73;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kEnd = 79;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kPgDn = 81;
constexpr std::uint8_t kInsert = 82;
constexpr std::uint8_t kDelete = 83;
}  // namespace key

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // True when a key is waiting; never blocks.
  virtual bool KeyPressed() = 0;
  // Blocks until a key arrives.
  virtual std::uint8_t ReadKey() = 0;
};

}  // namespace mwq
