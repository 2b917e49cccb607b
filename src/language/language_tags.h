#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mwq {

// How a language writes its digits.
enum class DigitScript { kAscii, kArabicIndic, kExtendedArabicIndic };

// One language the program speaks: English and those with a catalog in po/.
struct LanguageInfo {
  std::string_view code;  // ISO 639-1, the catalog's folder name: "tr"
  std::string_view name;  // in itself: "Türkçe"
  bool rightToLeft;
  DigitScript digits;
};

inline constexpr LanguageInfo kLanguages[] = {
    {"en", "English", false, DigitScript::kAscii},
    {"ar", "العربية", true, DigitScript::kArabicIndic},
    {"ur", "اردو", true, DigitScript::kExtendedArabicIndic},
    {"fa", "فارسی", true, DigitScript::kExtendedArabicIndic},
    {"tr", "Türkçe", false, DigitScript::kAscii},
    {"ms", "Bahasa Melayu", false, DigitScript::kAscii},
    {"id", "Bahasa Indonesia", false, DigitScript::kAscii},
    {"bn", "বাংলা", false, DigitScript::kAscii},
    {"fr", "Français", false, DigitScript::kAscii},
    {"ru", "Русский", false, DigitScript::kAscii},
};

// The language of a locale name or a language tag, lower case: "ar" of
// "ar_SA.UTF-8@x", "pt" of "pt-BR"; empty for "C", "POSIX" and nothing.
std::string LanguageCodeOf(std::string_view localeOrTag);

// The program's language of that code, or null.
const LanguageInfo* FindLanguage(std::string_view code);

// The languages the environment asks for, best first, as GNU gettext reads
// it: the locale is the first set of LC_ALL, LC_MESSAGES and LANG; under "C"
// or none, none (English); else LANGUAGE's colon list when it is set, and the
// locale's own language when it is not. Null pointers are unset variables.
std::vector<std::string> LanguagesOfEnvironment(const char* language, const char* lcAll,
                                                const char* lcMessages, const char* lang);

// The languages of an HTTP Accept-Language header (RFC 9110), best first by
// their weights, equal weights in the header's order; q=0 and "*" left out,
// and a weight that does not parse taken as 1.
std::vector<std::string> LanguagesOfAcceptLanguage(std::string_view header);

}  // namespace mwq
