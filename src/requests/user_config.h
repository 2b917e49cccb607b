#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "requests/convention_text.h"

namespace mwq::requests {

// The choices a user keeps beside DEFAULT3.MWQ, which keeps its 120 bytes:
// the town and the calculation's conventions, as the command line's options
// spell their values; and the language of the names and messages, with
// whether its digits are its own (native) or 0-9 (ascii).
inline constexpr std::array<std::string_view, 8> kConfigKeys = {
    "town", "method", "asr", "high-latitude", "adjust", "imsak", "language", "digits"};

struct UserConfig {
  std::map<std::string, std::string> values;  // only keys of kConfigKeys
  const std::string* Find(std::string_view key) const;
};

// A config file that cannot be read or holds a line that is not a setting:
// the message names the file and the line.
class ConfigTrouble : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// $XDG_CONFIG_HOME/mawqitar/config, else ~/.config/mawqitar/config; empty
// where neither variable is set.
std::filesystem::path UserConfigPath(const char* xdgConfigHome, const char* home);

// Why there is none when that path is empty.
inline constexpr std::string_view kNoUserConfigPath =
    "no settings file: neither XDG_CONFIG_HOME nor HOME is set";

// The file's settings: "key = value" lines, "#" comments and blank lines;
// none for a file that is not there. Throws ConfigTrouble for one that cannot
// be read (or is no regular file) and for a line with an unknown key, no "=",
// a key twice or a value its option refuses.
UserConfig ReadUserConfig(const std::filesystem::path& path);

// BadParameter for a key that is none of kConfigKeys, listing them.
void CheckConfigKey(std::string_view key);

// Checks a value as its option would; BadParameter naming the key otherwise,
// and for a key that is none of kConfigKeys.
void CheckConfigValue(std::string_view key, const std::string& value);

// Each convention the settings hold where `typed` has none. The high-latitude
// rule and Imsak are a named method's: without one they are left out, since
// classic would refuse them.
void TakeUserConventions(ConventionArguments& typed, const UserConfig& config);

// One "key = value" line a setting, in the order of kConfigKeys.
std::string UserConfigLines(const UserConfig& config);

// The file's text: a comment saying what it is, then those lines.
std::string UserConfigText(const UserConfig& config);

}  // namespace mwq::requests
