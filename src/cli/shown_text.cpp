#include "cli/shown_text.h"

namespace mwq::cli {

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

}  // namespace mwq::cli
