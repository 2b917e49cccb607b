#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "language/language.h"

namespace mwq::requests {

// Where the language of a run was asked for: a notice is said for a
// language asked by name that cannot be had, never for one the environment
// or a browser merely prefers.
enum class LanguageAsked { kByName, kPreferred };

// The catalog of the language in the folder, checked whole; English and a
// notice for a language the program lacks (asked by name), a catalog missing
// (asked by name) or damaged (always). `notices` gets each notice's text.
Language LoadLanguage(std::string_view code, const std::filesystem::path& localeFolder, LanguageAsked asked,
                      std::vector<std::string>& notices);

// The first of the languages, best first, that the program speaks: English
// when none.
Language FirstLanguage(const std::vector<std::string>& wanted, const std::filesystem::path& localeFolder,
                       std::vector<std::string>& notices);

// The language of a command-line run: the one typed (--lang) when given,
// else the settings file's, else the environment's (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG).
Language CommandLineLanguage(std::string_view typed, const std::string* kept,
                             const std::filesystem::path& localeFolder, std::vector<std::string>& notices);

// Refuses a digits choice that is neither "native" nor "ascii", naming it.
void CheckDigits(const std::string& name, const std::string& value);

// Every language with its catalog, loaded once for a server's requests; a
// missing catalog is English without a notice, a damaged one gives one.
class LanguageSet {
 public:
  LanguageSet(const std::filesystem::path& localeFolder, std::vector<std::string>& notices);
  // The language named (lang=), else the first of Accept-Language's that the
  // program speaks, else English; `known` says whether a name given was one.
  const Language& Choose(std::string_view named, std::string_view acceptLanguage, bool& known) const;

 private:
  std::map<std::string, Language, std::less<>> languages_;
};

}  // namespace mwq::requests
