#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "language/utf8.h"

namespace mwq {

// The messages of one GNU gettext catalog (a .mo file msgfmt made), read
// from its bytes and checked whole before any is used: the magic number,
// the revision, both tables and every string inside the file and NUL-ended,
// UTF-8 throughout, and each translation taking the same %s places as its
// message. A plural entry gives its first form; the header entry is kept
// apart.
class MoCatalog {
 public:
  // The catalog, or nothing with `trouble` saying what is wrong.
  static std::optional<MoCatalog> Parse(std::string_view bytes, std::string& trouble);

  // The translation, or nothing where the catalog has none (or an empty one).
  std::optional<std::string_view> Find(std::string_view message) const;

  std::size_t size() const { return messages_.size(); }
  const std::string& header() const { return header_; }

 private:
  // Looked up by the message's own view: no string made for every lookup.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> messages_;
  std::string header_;
};

// The places of a printf-like message: how many arguments %s and %N$s take
// (%% is none), or nothing when it has any other conversion.
std::optional<int> ArgumentPlaces(std::string_view message);

}  // namespace mwq
