#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "language/message.h"

namespace mwq {

// Why a place could not be resolved. Each front-end says it in its own way
// (the command line: exit status 2 for a query, 1 for a file).
class PlaceTrouble : public std::runtime_error {
 public:
  enum class Kind {
    kQuery,  // the query names no place: a town in neither file, an unknown zone, a name too long
    kFile,   // a file the place needs is damaged or cannot be read
  };
  PlaceTrouble(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  // One the command line says in the user's language; what() is its English.
  PlaceTrouble(Kind kind, Message message)
      : std::runtime_error(EnglishOf(message)), kind_(kind), message_(std::move(message)) {}
  Kind kind() const { return kind_; }
  const std::optional<Message>& message() const { return message_; }

 private:
  Kind kind_;
  std::optional<Message> message_;
};

}  // namespace mwq
