#include "requests/user_config.h"

#include <algorithm>
#include <sstream>

#include "language/language_tags.h"
#include "language/utf8.h"
#include "platform/file_io.h"
#include "requests/bad_parameter.h"
#include "requests/convention_text.h"
#include "requests/language_choice.h"

namespace mwq::requests {

namespace {

constexpr std::size_t kLargestConfig = 64 * 1024;  // far beyond six lines
constexpr std::string_view kLineBlanks = " \t\r";  // a CR of a CR LF line end too

bool IsKey(std::string_view key) {
  return std::find(kConfigKeys.begin(), kConfigKeys.end(), key) != kConfigKeys.end();
}

}  // namespace

const std::string* UserConfig::Find(std::string_view key) const {
  const auto found = values.find(std::string(key));
  return found == values.end() ? nullptr : &found->second;
}

std::filesystem::path UserConfigPath(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome && *xdgConfigHome) return std::filesystem::path(xdgConfigHome) / "mawqitar" / "config";
  if (home && *home) return std::filesystem::path(home) / ".config" / "mawqitar" / "config";
  return {};
}

void CheckConfigKey(std::string_view key) {
  if (IsKey(key)) return;
  std::string keys;
  for (std::string_view k : kConfigKeys) keys += (keys.empty() ? "" : ", ") + std::string(k);
  throw BadParameter(std::string(key),
                     "unknown setting \"" + std::string(key) + "\": the settings are " + keys);
}

void CheckConfigValue(std::string_view key, const std::string& value) {
  const std::string name(key);
  CheckConfigKey(key);
  if (value.empty()) throw BadParameter(name, name + ": a value is needed");
  // The file holds a setting a line: a line end would make another.
  if (std::any_of(value.begin(), value.end(), [](char c) { return (c >= 0 && c < ' ') || c == '\x7f'; }))
    throw BadParameter(name, name + ": a value holds no control character (a line end, a tab)");
  if (key == "town") return;  // found or not when it is used, as a typed PLACE is
  if (key == "language") {
    if (FindLanguage(value)) return;
    std::string codes;
    for (const LanguageInfo& info : kLanguages) codes += (codes.empty() ? "" : ", ") + std::string(info.code);
    throw BadParameter(name, name + ": unknown language \"" + value + "\": the languages are " + codes);
  }
  if (key == "digits") return CheckDigits(name, value);
  // The conventions' own parsers, alone or with the method they depend on.
  ConventionArguments typed;
  if (key != "method") typed.method = "mwl";
  if (key == "method") typed.method = value;
  if (key == "asr") typed.asr = value;
  if (key == "high-latitude") typed.highLatitude = value;
  if (key == "adjust") typed.adjust = value;
  if (key == "imsak") typed.imsak = value;
  ParseConventionArguments(typed, Spelling::kOption);
}

UserConfig ReadUserConfig(const std::filesystem::path& path) {
  UserConfig config;
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return config;
  const std::optional<std::string> text = ReadWholeFile(path, kLargestConfig);
  if (!text) throw ConfigTrouble("the settings file " + path.string() + " cannot be read");
  std::istringstream lines(*text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const std::string where = path.string() + ":" + std::to_string(number) + ": ";
    const std::string content(Trimmed(line.substr(0, line.find('#')), kLineBlanks));
    if (content.empty()) continue;
    const std::size_t equals = content.find('=');
    if (equals == std::string::npos) throw ConfigTrouble(where + "\"" + content + "\" is not key = value");
    const std::string key(Trimmed(std::string_view(content).substr(0, equals), kLineBlanks));
    const std::string value(Trimmed(std::string_view(content).substr(equals + 1), kLineBlanks));
    if (config.values.count(key)) throw ConfigTrouble(where + key + " is set twice");
    try {
      CheckConfigValue(key, value);
    } catch (const BadParameter& e) {
      throw ConfigTrouble(where + e.what());
    }
    config.values[key] = value;
  }
  return config;
}

std::string UserConfigLines(const UserConfig& config) {
  std::string text;
  for (std::string_view key : kConfigKeys) {
    if (const std::string* value = config.Find(key)) text += std::string(key) + " = " + *value + "\n";
  }
  return text;
}

std::string UserConfigText(const UserConfig& config) {
  return "# Mawqitar's settings beside DEFAULT3.MWQ (mawqitar config set KEY VALUE)\n" +
         UserConfigLines(config);
}

void TakeUserConventions(ConventionArguments& typed, const UserConfig& config) {
  const std::pair<const char*, std::string*> fields[] = {{"method", &typed.method},
                                                         {"asr", &typed.asr},
                                                         {"adjust", &typed.adjust},
                                                         {"high-latitude", &typed.highLatitude},
                                                         {"imsak", &typed.imsak}};
  for (const auto& [key, field] : fields) {
    const std::string* value = config.Find(key);
    if (!value || !field->empty()) continue;
    const bool namedOnly = std::string_view(key) == "high-latitude" || std::string_view(key) == "imsak";
    if (namedOnly && (typed.method.empty() || typed.method == "classic")) continue;
    *field = *value;
  }
}

}  // namespace mwq::requests
