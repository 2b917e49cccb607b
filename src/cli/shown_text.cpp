#include "cli/shown_text.h"

#include <cstdint>
#include <optional>

#include "gazetteer/utf8.h"
#include "platform/cp437.h"

namespace mwq::cli {

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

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
  // An ill-formed byte reads as U+FFFD, which code page 437 lacks: '?'.
  for (std::size_t at = 0; at < utf8.size();) {
    const gazetteer::Utf8CodePoint c = gazetteer::DecodeUtf8(utf8, at);
    at += c.length;
    const std::optional<std::uint8_t> byte =
        c.value < 0x20 || c.value == 0x7F ? std::nullopt : UnicodeToCp437(static_cast<char32_t>(c.value));
    name += byte ? static_cast<char>(*byte) : '?';
  }
  return name;
}

}  // namespace mwq::cli
