#include "requests/language_choice.h"

#include <cstdlib>

#include "platform/file_io.h"
#include "requests/bad_parameter.h"
#include "requests/shown_argument.h"

namespace mwq::requests {

namespace {

// Far beyond the program's catalogs: a larger file is not one of them.
constexpr std::size_t kLargestCatalog = 4 * 1024 * 1024;

std::filesystem::path CatalogPath(const std::filesystem::path& folder, std::string_view code) {
  return folder / std::string(code) / "LC_MESSAGES" / "mawqitar.mo";
}

}  // namespace

Language LoadLanguage(std::string_view code, const std::filesystem::path& localeFolder, LanguageAsked asked,
                      std::vector<std::string>& notices) {
  const LanguageInfo* info = FindLanguage(code);
  if (!info) {
    if (asked == LanguageAsked::kByName)
      notices.push_back("there is no language \"" + std::string(code).substr(0, 20) + "\": English is used");
    return {};
  }
  if (info->code == "en") return {};
  const std::filesystem::path path = CatalogPath(localeFolder, code);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (asked == LanguageAsked::kByName)
      notices.push_back("the catalog " + path.string() + " is missing: English is used");
    return {};
  }
  const std::optional<std::string> bytes = ReadWholeFile(path, kLargestCatalog);
  std::string trouble = "it cannot be read";
  std::optional<MoCatalog> catalog = bytes ? MoCatalog::Parse(*bytes, trouble) : std::nullopt;
  if (!catalog) {
    notices.push_back("the catalog " + path.string() + " is damaged (" + trouble + "): English is used");
    return {};
  }
  return Language(*info, std::move(catalog));
}

Language FirstLanguage(const std::vector<std::string>& wanted, const std::filesystem::path& localeFolder,
                       std::vector<std::string>& notices) {
  for (const std::string& code : wanted)
    if (FindLanguage(code)) return LoadLanguage(code, localeFolder, LanguageAsked::kPreferred, notices);
  return {};
}

Language CommandLineLanguage(std::string_view typed, const std::string* kept,
                             const std::filesystem::path& localeFolder, std::vector<std::string>& notices) {
  if (!typed.empty())
    return LoadLanguage(LanguageCodeOf(typed).empty() ? typed : LanguageCodeOf(typed), localeFolder,
                        LanguageAsked::kByName, notices);
  if (kept) return LoadLanguage(*kept, localeFolder, LanguageAsked::kByName, notices);
  return FirstLanguage(LanguagesOfEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                              std::getenv("LC_MESSAGES"), std::getenv("LANG")),
                       localeFolder, notices);
}

void CheckDigits(const std::string& name, const std::string& value) {
  if (value == "native" || value == "ascii") return;
  throw BadParameter(name, name + ": \"" + ShownArgument(value) + "\" is neither native nor ascii");
}

LanguageSet::LanguageSet(const std::filesystem::path& localeFolder, std::vector<std::string>& notices) {
  for (const LanguageInfo& info : kLanguages)
    languages_.emplace(info.code, LoadLanguage(info.code, localeFolder, LanguageAsked::kPreferred, notices));
}

const Language& LanguageSet::Choose(std::string_view named, std::string_view acceptLanguage,
                                    bool& known) const {
  known = true;
  if (!named.empty()) {
    const auto found = languages_.find(LanguageCodeOf(named));
    known = found != languages_.end();
    return known ? found->second : languages_.at("en");
  }
  for (const std::string& code : LanguagesOfAcceptLanguage(acceptLanguage))
    if (const auto found = languages_.find(code); found != languages_.end()) return found->second;
  return languages_.at("en");
}

}  // namespace mwq::requests
