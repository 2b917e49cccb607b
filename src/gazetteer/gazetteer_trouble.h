#pragma once

#include <stdexcept>
#include <string>

namespace mwq {

// Why the gazetteer cannot be used: the file is missing or unreadable, or its
// bytes are not a gazetteer. The message names the file and what is wrong.
class GazetteerTrouble : public std::runtime_error {
 public:
  enum class Kind { kMissing, kDamaged };
  GazetteerTrouble(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace mwq
