#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "language/message.h"

namespace mwq::requests {

// A parameter's text that is not a value of its kind: the message names the
// parameter as it was spelt ("--lat" on the command line, "lat" in a query)
// and the values it accepts.
class BadParameter : public std::invalid_argument {
 public:
  BadParameter(std::string parameter, const std::string& message)
      : std::invalid_argument(message), parameter_(std::move(parameter)) {}
  // One the command line says in the user's language; what() is its English.
  BadParameter(std::string parameter, Message message)
      : std::invalid_argument(EnglishOf(message)),
        parameter_(std::move(parameter)),
        message_(std::move(message)) {}
  const std::string& parameter() const { return parameter_; }
  const std::optional<Message>& message() const { return message_; }

 private:
  std::string parameter_;
  std::optional<Message> message_;
};

// How a front-end spells its parameters: the command line's "--high-latitude"
// or a query's "high_latitude".
enum class Spelling { kOption, kQuery };

// `name` in underscores ("high_latitude") as the spelling writes it.
std::string ParameterName(Spelling spelling, std::string_view name);

}  // namespace mwq::requests
