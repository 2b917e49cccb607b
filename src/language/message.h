#pragma once

#include <string>
#include <vector>

namespace mwq {

// A message to be said in the user's language where it is shown: its English
// pattern, the message id of the catalogs (with %N$s for its arguments), and
// the arguments, which no language translates (names, numbers, values).
struct Message {
  std::string pattern;
  std::vector<std::string> arguments;
};

// What a message says in English.
std::string EnglishOf(const Message& message);

}  // namespace mwq
