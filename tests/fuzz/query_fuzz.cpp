// The input is a URL's query string as a client sends it. Decoding must
// either refuse it with BadQuery or give parameters of the route, each once,
// as UTF-8 text without control characters; and those parameters, encoded
// again, must decode to themselves.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "serve/query_string.h"

namespace {

using namespace mwq::serve;

const std::vector<std::string_view> kAccepted = {"town",   "lat", "lon", "date", "method",
                                                 "adjust", "now", "a b", "é"};

std::string Encoded(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool NoControls(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view query(reinterpret_cast<const char*>(data), size);
  QueryParameters parameters;
  try {
    parameters = DecodeQuery(query, kAccepted);
  } catch (const BadQuery& e) {
    mwq::fuzz::Require(*e.what() != '\0', "a refusal says why");
    return 0;
  }
  const auto& items = parameters.Items();
  std::string again;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& [name, value] = items[i];
    mwq::fuzz::Require(std::find(kAccepted.begin(), kAccepted.end(), name) != kAccepted.end(),
                       "only the route's parameters are given");
    for (std::size_t k = 0; k < i; ++k)
      mwq::fuzz::Require(items[k].first != name, "a parameter is given once");
    mwq::fuzz::Require(NoControls(value), "a value holds no control character");
    mwq::fuzz::Require(value.size() <= size, "decoding never lengthens");
    mwq::fuzz::Require(parameters.Get(name) == value, "Get gives the value");
    again += (again.empty() ? "" : "&") + Encoded(name) + "=" + Encoded(value);
  }
  try {
    const QueryParameters round = DecodeQuery(again, kAccepted);
    mwq::fuzz::Require(round.Items() == items, "the parameters encoded again decode to themselves");
  } catch (const BadQuery&) {
    mwq::fuzz::Require(false, "the parameters encoded again are refused");
  }
  return 0;
}
