#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mwq::serve {

// A query string that is not one: the message says what is wrong, naming the
// parameter where there is one.
class BadQuery : public std::invalid_argument {
 public:
  BadQuery(std::string parameter, const std::string& message)
      : std::invalid_argument(message), parameter_(std::move(parameter)) {}
  const std::string& parameter() const { return parameter_; }

 private:
  std::string parameter_;
};

// The parameters of a query string, in their order, names and values
// percent-decoded ("+" is a blank).
class QueryParameters {
 public:
  // The value of `name`; nothing when it is not given. An empty value
  // (`date=`) counts as not given, as the command line refuses empty values.
  std::string Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& Items() const { return items_; }
  void Add(std::string name, std::string value) { items_.emplace_back(std::move(name), std::move(value)); }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

// Splits and decodes `query` (what follows "?", without it). BadQuery for a
// malformed %-escape, a value that is not UTF-8 or holds a control
// character, a parameter given twice, or one not in `accepted`.
QueryParameters DecodeQuery(std::string_view query, const std::vector<std::string_view>& accepted);

// A target's path and query ("/v1/day?town=x" -> "/v1/day", "town=x").
std::pair<std::string_view, std::string_view> SplitTarget(std::string_view target);

}  // namespace mwq::serve
