#pragma once

#include <optional>
#include <string>

namespace mwq::conventions {

// A value read from text, or the message saying why it could not be.
template <class T>
struct Parsed {
  std::optional<T> value;
  std::string error;  // empty when value is set

  static Parsed Ok(T v) { return Parsed{std::move(v), {}}; }
  static Parsed Fail(std::string message) { return Parsed{std::nullopt, std::move(message)}; }
};

}  // namespace mwq::conventions
