#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "language/language.h"
#include "requests/bad_parameter.h"

namespace mwq::cli {

// Exit statuses of the subcommands.
constexpr int kExitOk = 0;
constexpr int kExitFileTrouble = 1;  // a damaged atlas or settings file, or output that could not be written
constexpr int kExitUsage = 2;        // the command line itself is wrong

// Bad usage: the message goes to standard error and the status is 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // One said in the user's language; what() is its English.
  explicit UsageError(Message message)
      : std::runtime_error(EnglishOf(message)), message_(std::move(message)) {}
  const std::optional<Message>& message() const { return message_; }

 private:
  std::optional<Message> message_;
};

// What an error says in the language: its message where it has one, else
// its English.
template <typename Error>
std::string SaidIn(const Language& language, const Error& e) {
  return e.message() ? language.Say(*e.message()) : std::string(e.what());
}

// `parse()` with a bad parameter's message as bad usage.
template <typename Parse>
auto AsUsage(Parse&& parse) {
  try {
    return std::forward<Parse>(parse)();
  } catch (const requests::BadParameter& e) {
    if (e.message()) throw UsageError(*e.message());
    throw UsageError(e.what());
  }
}

// A file the command needs is damaged or unreadable: status 1.
class FileTrouble : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace mwq::cli
