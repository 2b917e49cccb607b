#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mwq {

// JSON appended straight to one string, laid out byte for byte as
// nlohmann::json::dump(2) lays out the same values: two spaces an indent,
// "key": value, an empty object as {} and an empty array as [], strings in
// UTF-8 with only the quote, the backslash and the control characters
// escaped. A string that is no UTF-8 throws as dump does. A year's timetable
// is some 400 kB: built as a tree and dumped it took milliseconds.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();

  // The name of the next value, in an object.
  JsonWriter& Key(std::string_view key);

  void String(std::string_view text);
  void Integer(long value);
  void Double(double value);
  void Bool(bool value);
  void Null();

  // A member: Key then the value.
  void Field(std::string_view key, std::string_view text);
  void Field(std::string_view key, const char* text) { Field(key, std::string_view(text)); }
  void Field(std::string_view key, const std::string& text) { Field(key, std::string_view(text)); }
  void Field(std::string_view key, int value) { Field(key, static_cast<long>(value)); }
  void Field(std::string_view key, long value);
  void Field(std::string_view key, double value) { Key(key).Double(value); }
  void Field(std::string_view key, bool value) { Member(key, value ? "true" : "false", false); }
  void NullField(std::string_view key) { Member(key, "null", false); }

 private:
  // Before a value: the comma and the new line of a container's next item.
  void Item();
  void Open(char bracket);
  void Close(char bracket);
  // A member in one append where neither the key nor the text needs an
  // escape (a day's thirty fields all); else Key then the value.
  void Member(std::string_view key, std::string_view value, bool quoted);

  std::string& out_;
  std::vector<char> empty_;  // one a container open: no item written in it yet
  bool keyed_ = false;       // a key is written and its value is next
};

// `text` as a JSON string's content (without the quotes), appended.
void AppendJsonEscaped(std::string& out, std::string_view text);

}  // namespace mwq
