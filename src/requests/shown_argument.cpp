#include "requests/shown_argument.h"

#include "requests/bad_parameter.h"

namespace mwq::requests {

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

std::string ParameterName(Spelling spelling, std::string_view name) {
  std::string spelt(name);
  if (spelling == Spelling::kQuery) return spelt;
  for (char& c : spelt)
    if (c == '_') c = '-';
  return "--" + spelt;
}

}  // namespace mwq::requests
