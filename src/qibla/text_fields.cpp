#include "qibla/text_fields.h"

namespace mwq {

bool ReadLimitedLine(std::istream& in, std::string& line, std::size_t maxLength) {
  line.clear();
  bool readAny = false;
  for (auto c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
    readAny = true;
    if (c == '\n') break;
    if (line.size() < maxLength) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return readAny;
}

std::string_view NumberText(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return {};
  }
  return text;
}

}  // namespace mwq
