#include "app/settings_page.h"

#include <cstring>
#include <string>
#include <system_error>

#include "cli/cli_errors.h"
#include "cli/method_options.h"
#include "defaults_editor/defaults_editor.h"
#include "formats/machine_formats.h"
#include "gazetteer/utf8.h"
#include "platform/cp437.h"
#include "platform/file_io.h"
#include "platform/keyboard.h"
#include "platform/read_line.h"
#include "program/program.h"
#include "requests/bad_parameter.h"
#include "requests/user_config.h"
#include "ui/colours.h"
#include "ui/input_fields.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr int kFirstRow = 6;
constexpr int kMessagePauseMs = 4000;
constexpr std::size_t kValueCapacity = 60;
constexpr std::size_t kKeyColumn = 15;

// UTF-8 as the screen shows it: what code page 437 lacks as '?'.
std::string ScreenText(std::string_view utf8) {
  std::string shown;
  for (std::size_t i = 0; i < utf8.size();) {
    const gazetteer::Utf8CodePoint code = gazetteer::DecodeUtf8(utf8, i);
    const std::optional<std::uint8_t> byte = code.value < 0x20 ? std::nullopt : UnicodeToCp437(code.value);
    shown += byte ? static_cast<char>(*byte) : '?';
    i += code.length;
  }
  return shown;
}

// A message under the question, long ones over several lines, then a pause.
// Messages repeat what was typed, in UTF-8: shown as the screen has it.
void ShowMessage(Program& p, const std::string& utf8) {
  TextScreen& s = p.screen;
  s.TextColor(colour::kYellow);
  const std::string text = ScreenText(utf8);
  for (std::size_t at = 0; at < text.size(); at += kFittedLineWidth)
    WriteFitted(s, text.substr(at, kFittedLineWidth));
  p.delay.Pause(kMessagePauseMs);
}

void ShowSettings(Program& p, const std::filesystem::path& path, const requests::UserConfig& config) {
  TextScreen& s = p.screen;
  StartQuestionScreen(s, kFirstRow);
  s.TextColor(colour::kWhite);
  s.WriteLn("Settings kept for every run of the program and its subcommands, in");
  s.TextColor(colour::kYellow);
  WriteFitted(s, ScreenText(path.string()));
  s.WriteLn();
  for (std::size_t i = 0; i < requests::kConfigKeys.size(); ++i) {
    const std::string_view key = requests::kConfigKeys[i];
    s.TextColor(colour::kLightGrey);
    s.Write("     [" + std::to_string(i + 1) + "]  ");
    s.TextColor(colour::kWhite);
    s.Write(std::string(key) + std::string(kKeyColumn - key.size(), ' '));
    const std::string* value = config.Find(key);
    s.TextColor(value ? colour::kYellow : colour::kLightGrey);
    WriteFitted(s, value ? ScreenText(*value) : std::string("(not set)"));
  }
  s.WriteLn();
  s.TextColor(colour::kWhite);
  s.Write("Press 1-" + std::to_string(requests::kConfigKeys.size()) +
          " to change a setting, ENTER when done: ");
}

// The number of the setting chosen, or -1 for ENTER (done) and ESC (leave).
int ReadSettingNumber(Program& p) {
  for (;;) {
    const std::uint8_t k = p.keyboard.ReadKey();
    if (k == key::kExtended) {
      p.keyboard.ReadKey();  // a cursor or function key: ignored
      continue;
    }
    if (k == key::kEscape) {
      p.EscapeFlag = 1;
      return -1;
    }
    if (k == key::kEnter) return -1;
    if (k >= '1' && k < '1' + requests::kConfigKeys.size()) return k - '1';
  }
}

// One setting asked: true when the settings changed.
bool AskSetting(Program& p, requests::UserConfig& config, std::string_view key) {
  TextScreen& s = p.screen;
  s.WriteLn();
  s.WriteLn();
  s.TextColor(colour::kWhite);
  s.WriteLn("New " + std::string(key) + ": ENTER keeps it, a minus sign alone removes it");
  const std::string typed = Utf8Text(ReadLine(s, p.keyboard, kValueCapacity));
  if (typed.empty()) return false;
  if (typed == "-") return config.values.erase(std::string(key)) > 0;
  try {
    requests::CheckConfigValue(key, typed);
  } catch (const requests::BadParameter& e) {
    ShowMessage(p, e.what());
    return false;
  }
  config.values[std::string(key)] = typed;
  return true;
}

bool SaveSettings(Program& p, const std::filesystem::path& path, const requests::UserConfig& config) {
  TextScreen& s = p.screen;
  const char answer = AskInSaveBox(p, "SAVE THESE SETTINGS TO DISK (Y/N) ? ");
  s.WholeScreenWindow();
  s.TextBackground(colour::kBlue);
  if (answer != 'Y') return false;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  int error = 0;
  if (WriteFileAtomically(path, requests::UserConfigText(config), &error)) return true;
  DrawWarningBox(p, 46, 20, "WARNING !", 12, "Unable to write to disk");
  p.delay.Pause(kMessagePauseMs);
  return false;
}

}  // namespace

void EditUserSettings(Program& p, const std::filesystem::path& path,
                      const requests::ConventionArguments& typed) {
  TextScreen& s = p.screen;
  requests::UserConfig config;
  std::string trouble(path.empty() ? requests::kNoUserConfigPath : "");
  try {
    if (trouble.empty()) config = requests::ReadUserConfig(path);
  } catch (const requests::ConfigTrouble& e) {
    trouble = e.what();
  }
  if (!trouble.empty()) {
    StartQuestionScreen(s, kFirstRow);
    ShowMessage(p, "Settings not used: " + trouble);
    return;
  }
  bool changed = false;
  for (;;) {
    ShowSettings(p, path, config);
    const int chosen = ReadSettingNumber(p);
    if (chosen < 0) break;
    const std::string_view key = requests::kConfigKeys[static_cast<std::size_t>(chosen)];
    requests::UserConfig next = config;
    if (!AskSetting(p, next, key)) continue;
    try {
      // In force at once, as the defaults' answers are.
      p.Convention = cli::SessionConventions(typed, next);
    } catch (const cli::UsageError& e) {
      ShowMessage(p, e.what());
      continue;
    }
    config = std::move(next);
    changed = true;
  }
  if (changed && p.EscapeFlag == 0) SaveSettings(p, path, config);
  s.TextBackground(colour::kBlue);
  s.WholeScreenWindow();
}

}  // namespace mwq
