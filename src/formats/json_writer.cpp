/*
 * Appends indented JSON to the caller's string as the calls come, without building a tree. Its
 * state is a stack with one flag for each open container, and a flag for a key that awaits its
 * value. Item reads both to place the comma, the line break and the indent, while Open and Close
 * push and pop the stack. Short members that need no escape are put together in a local buffer,
 * and the rest go through Key and a value. Calls must nest: a Begin needs its End, and Key belongs
 * in an object.
 */
#include "formats/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace mwq {

namespace {

constexpr std::size_t kIndent = 2;

// The length of the well-formed UTF-8 sequence at `at` (Unicode's table
// 3-7: no overlong form, no surrogate, nothing past U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const auto follows = [&](std::size_t i, std::uint8_t low, std::uint8_t high) {
    return at + i < text.size() && byte(i) >= low && byte(i) <= high;
  };
  const std::uint8_t lead = byte(0);
  if (lead >= 0xC2 && lead <= 0xDF) return follows(1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // After E0 a second byte under A0 would be an overlong form, and after ED one over 9F a
    // surrogate, so E0 80 80 and ED A0 80 both give 0.
    const std::uint8_t low = lead == 0xE0 ? 0xA0 : 0x80;
    const std::uint8_t high = lead == 0xED ? 0x9F : 0xBF;
    return follows(1, low, high) && follows(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // After F0 a second byte under 90 would be overlong, and after F4 one over 8F would pass
    // U+10FFFF.
    const std::uint8_t low = lead == 0xF0 ? 0x90 : 0x80;
    const std::uint8_t high = lead == 0xF4 ? 0x8F : 0xBF;
    return follows(1, low, high) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

}  // namespace

// Bytes that need no escape are only stepped over, then copied in one append when an escape or the
// end of the text comes. For a"b that is a, then the escaped quote, then b.
void AppendJsonEscaped(std::string& out, std::string_view text) {
  std::size_t plain = 0;  // the start of the bytes not yet appended
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<std::uint8_t>(text[at]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++at;
      continue;
    }
    if (c >= 0x80) {
      const std::size_t length = Utf8Length(text, at);
      // nlohmann's own message for the byte it stops at.
      if (length == 0) (void)nlohmann::json(std::string(text)).dump();
      at += length == 0 ? 1 : length;
      continue;
    }
    out.append(text, plain, at - plain);
    out += '\\';
    switch (c) {
      case '\b':
        out += 'b';
        break;
      case '\t':
        out += 't';
        break;
      case '\n':
        out += 'n';
        break;
      case '\f':
        out += 'f';
        break;
      case '\r':
        out += 'r';
        break;
      case '"':
      case '\\':
        out += static_cast<char>(c);
        break;
      default: {
        constexpr const char* kHex = "0123456789abcdef";
        ((out += "u00") += kHex[c >> 4]) += kHex[c & 0xF];
      }
    }
    // Steps past the escaped byte and starts the next run there; without it the byte would be
    // written a second time, unescaped.
    plain = ++at;
  }
  out.append(text, plain, text.size() - plain);
}

void JsonWriter::Item() {
  // Key has already placed the comma, the line break and the indent, so the value follows on the
  // same line.
  if (keyed_) {
    keyed_ = false;
    return;
  }
  if (empty_.empty()) return;  // the document's one value
  // The comma (not before the first item) and the new line, with its indent.
  static const std::string kBreak = ",\n" + std::string(64, ' ');
  const bool first = empty_.back();
  empty_.back() = false;
  const std::size_t indent = empty_.size() * kIndent;
  // kBreak has 66 characters, enough for 32 levels. A first item starts at its second character to
  // leave out the comma. A later item two levels deep takes 6: the comma, the line break and four
  // spaces.
  if (indent + 2 <= kBreak.size()) {
    out_.append(kBreak, first ? 1 : 0, indent + (first ? 1 : 2));
  } else {
    out_ += first ? "\n" : ",\n";
    out_.append(indent, ' ');
  }
}

void JsonWriter::Open(char bracket) {
  // Item must come before the push: the bracket is itself an item of the container around it and
  // takes that container's comma and indent.
  Item();
  out_ += bracket;
  empty_.push_back(true);
}

void JsonWriter::Close(char bracket) {
  // The flag is read before the pop and the indent counted after it, so the bracket lines up with
  // the line that opened it. A container must be open here.
  const bool wasEmpty = empty_.back();
  empty_.pop_back();
  if (!wasEmpty) {
    out_ += '\n';
    out_.append(empty_.size() * kIndent, ' ');
  }
  out_ += bracket;
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

JsonWriter& JsonWriter::Key(std::string_view key) {
  Item();
  out_ += '"';
  AppendJsonEscaped(out_, key);
  out_.append("\": ", 3);
  keyed_ = true;
  return *this;
}

void JsonWriter::String(std::string_view text) {
  Item();
  out_ += '"';
  AppendJsonEscaped(out_, text);
  out_ += '"';
}

namespace {

// Whether JSON takes the text as it is.
bool Plain(std::string_view text) {
  for (const char ch : text) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

}  // namespace

// The 8 counts all that is added to the indent, key and value: a comma, a line break, four quotes,
// a colon and a space. A sum of 256 therefore just fills the buffer.
void JsonWriter::Member(std::string_view key, std::string_view value, bool quoted) {
  constexpr std::size_t kRoom = 256;
  const std::size_t indent = empty_.size() * kIndent;
  if (keyed_ || empty_.empty() || indent + key.size() + value.size() + 8 > kRoom || !Plain(key) ||
      (quoted && !Plain(value))) {
    Key(key);
    if (quoted) return String(value);
    Item();
    out_ += value;
    return;
  }
  char text[kRoom];
  char* at = text;
  if (!empty_.back()) *at++ = ',';
  // Item isn't called on this path, so the flag it would clear is cleared here; otherwise the next
  // member would lack its comma.
  empty_.back() = false;
  *at++ = '\n';
  at = std::fill_n(at, indent, ' ');
  *at++ = '"';
  at = std::copy(key.begin(), key.end(), at);
  at = std::copy_n("\": ", 3, at);
  if (quoted) *at++ = '"';
  at = std::copy(value.begin(), value.end(), at);
  if (quoted) *at++ = '"';
  out_.append(text, at);
}

void JsonWriter::Field(std::string_view key, std::string_view text) { Member(key, text, true); }

void JsonWriter::Field(std::string_view key, long value) {
  // A 64-bit long takes at most 20 characters with its sign, so to_chars has room enough and its
  // error code needs no check.
  char digits[24];
  Member(key, std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value).ptr), false);
}

void JsonWriter::Integer(long value) {
  Item();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// NaN and the infinities come out as null, as nlohmann dumps them.
void JsonWriter::Double(double value) {
  Item();
  // nlohmann's shortest form that reads back the same ("18.0", "1e-06"):
  // a handful a document, so its own code writes them.
  out_ += nlohmann::json(value).dump();
}

void JsonWriter::Bool(bool value) {
  Item();
  out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  Item();
  out_ += "null";
}

}  // namespace mwq
