#include "cli/shown_text.h"

#include <cstdint>
#include <optional>

#include "platform/cp437.h"

namespace mwq::cli {

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point starting at text[at] and the bytes it takes; nothing for a
// byte that starts no well-formed sequence (taken alone).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  if (lead >= 0xC2 && lead < 0xE0) {
    extra = 1;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    extra = 2;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    extra = 3;
  } else {
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(extra) > text.size()) return std::nullopt;
  char32_t value = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto c = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if (!IsContinuation(c)) return std::nullopt;
    value = (value << 6) | (c & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  at += static_cast<std::size_t>(extra);
  return value;
}

}  // namespace

std::string ShownArgument(std::string_view text) {
  std::size_t end = text.size();
  if (end > kShownArgumentBytes) {
    end = kShownArgumentBytes;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
  }
  std::string shown;
  for (std::size_t i = 0; i < end; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    shown += IsControl(c) ? '?' : static_cast<char>(c);
  }
  return end < text.size() ? shown + "..." : shown;
}

std::string ShownMessage(std::string_view message) {
  std::string shown;
  std::size_t at = 0;
  while (at < message.size()) {
    const std::size_t end = message.find_first_of(" \n", at);
    const std::size_t wordEnd = end == std::string_view::npos ? message.size() : end;
    shown += ShownArgument(message.substr(at, wordEnd - at));
    if (wordEnd == message.size()) break;
    shown += message[wordEnd];
    at = wordEnd + 1;
  }
  return shown;
}

std::string TypedNameInCp437(std::string_view utf8) {
  std::string name;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> c = NextCodePoint(utf8, at);
    if (!c || *c < 0x20 || *c == 0x7F) {
      name += '?';
      continue;
    }
    const std::optional<std::uint8_t> byte = UnicodeToCp437(*c);
    name += byte ? static_cast<char>(*byte) : '?';
  }
  return name;
}

}  // namespace mwq::cli
