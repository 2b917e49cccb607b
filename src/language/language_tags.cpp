/*
 * Turns what a user's environment or browser asks for into a list of plain language codes, best
 * first. Both list readers cut their input at its separators and pass each piece to
 * LanguageCodeOf, whose empty result means the piece is skipped. The codes need not be languages
 * the program speaks; FindLanguage tells which are.
 */
#include "language/language_tags.h"

#include <algorithm>
#include <cstdlib>

#include "language/utf8.h"

namespace mwq {

namespace {

bool IsSet(const char* value) { return value && *value; }

// A weight: 0 to 1 with at most three decimals; nothing when it is not one.
std::optional<double> Weight(std::string_view text) {
  // At most five characters, as in "0.875", which adds up as 0 + 0.8 + 0.07 + 0.005. A first digit
  // of 1 passes here, so "1.5" is turned away by the last line.
  if (text.empty() || text.size() > 5 || (text[0] != '0' && text[0] != '1')) return std::nullopt;
  if (text.size() > 1 && text[1] != '.') return std::nullopt;
  double value = text[0] - '0', scale = 0.1;
  for (std::size_t i = 2; i < text.size(); ++i, scale /= 10) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value += (text[i] - '0') * scale;
  }
  return value > 1.0 ? std::nullopt : std::optional<double>(value);
}

}  // namespace

std::string LanguageCodeOf(std::string_view name) {
  std::string code;
  for (const char c : name) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    // One character that is no letter rejects the whole name, which is how "*" in a header comes
    // out empty.
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return {};
    code += static_cast<char>(c | 0x20);
  }
  if (code == "c" || code == "posix" || code.size() > 8) return {};
  return code;
}

// Compares exactly, so the code must already be lower case, as LanguageCodeOf gives it.
const LanguageInfo* FindLanguage(std::string_view code) {
  for (const LanguageInfo& info : kLanguages)
    if (info.code == code) return &info;
  return nullptr;
}

std::vector<std::string> LanguagesOfEnvironment(const char* language, const char* lcAll,
                                                const char* lcMessages, const char* lang) {
  const char* locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : IsSet(lang) ? lang : nullptr;
  std::vector<std::string> codes;
  // Tested before LANGUAGE is looked at, so a "C" locale gives no languages even when that list is
  // set.
  if (!locale || LanguageCodeOf(locale).empty()) return codes;
  if (!IsSet(language)) return {LanguageCodeOf(locale)};
  std::string_view list(language);
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string code = LanguageCodeOf(list.substr(0, colon));
    if (!code.empty()) codes.push_back(code);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return codes;
}

std::vector<std::string> LanguagesOfAcceptLanguage(std::string_view header) {
  struct Weighted {
    std::string code;
    double weight;
  };
  std::vector<Weighted> items;
  while (!header.empty()) {
    const std::size_t comma = header.find(',');
    std::string_view item = header.substr(0, comma);
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    double weight = 1.0;
    if (const std::size_t semicolon = item.find(';'); semicolon != std::string_view::npos) {
      const std::string_view parameter = Trimmed(item.substr(semicolon + 1));
      if (parameter.size() > 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=')
        weight = Weight(Trimmed(parameter.substr(2))).value_or(1.0);
      item = item.substr(0, semicolon);
    }
    const std::string code = LanguageCodeOf(Trimmed(item));
    if (!code.empty() && weight > 0.0) items.push_back({code, weight});
  }
  // The sort must be stable to keep equal weights in header order: "fr;q=0.5, ar, tr;q=0.8"
  // becomes ar, tr, fr.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.weight > b.weight; });
  std::vector<std::string> codes;
  // Duplicates are dropped after sorting, so a language named twice keeps its best place.
  for (const Weighted& w : items)
    if (std::find(codes.begin(), codes.end(), w.code) == codes.end()) codes.push_back(w.code);
  return codes;
}

}  // namespace mwq
