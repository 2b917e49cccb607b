#include "ui/input_fields.h"

#include <cstdio>
#include <string>

#include "program/program.h"
#include "ui/colours.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr int kMessageRows = 4;
constexpr int kMessageColumns = 47;      // number and name fields
constexpr int kRealMessageColumns = 53;  // the real-number field's wider box

// Erases the character left of the cursor on the entry row.
void EraseLeft(TextScreen& s) {
  s.GotoXY(s.WhereX() - 1, s.WhereY());
  s.Write(' ');
  s.GotoXY(s.WhereX() - 1, s.WhereY());
}

// Blanks the caller's hint area once an answer is accepted, keeping the cursor.
void BlankMessageArea(TextScreen& screen, int columns) {
  const CursorPosition c = screen.Cursor();
  BlankRect(screen, kMessageRows, columns);
  screen.GotoXY(c);
}

// Collects keys until ENTER: the accepted ones are echoed and appended.
// The number fields fold keys to upper case and take the second code of an
// extended key as a key of its own; the name field drops both codes and
// keeps the case typed. Returns false on ESC (EscapeFlag set).
enum class KeyRules { kNumber, kName };

template <typename Accept>
bool CollectKeys(Program& p, std::string& text, KeyRules rules, Accept accept) {
  for (;;) {
    std::uint8_t k = p.keyboard.ReadKey();
    if (rules == KeyRules::kName && k == key::kExtended) {
      p.keyboard.ReadKey();
      continue;
    }
    if (rules == KeyRules::kNumber) k = UpperCaseKey(k);
    if (k == key::kEnter) return true;
    if (k == key::kEscape) {
      p.EscapeFlag = 1;
      return false;
    }
    if (k == key::kBackspace) {
      if (!text.empty()) {
        EraseLeft(p.screen);
        text.pop_back();
      }
    } else if (accept(k, text)) {
      p.screen.Write(static_cast<char>(k));
      text.push_back(static_cast<char>(k));
    }
  }
}

// The range warning of the number fields.
void WarnOutOfRange(Program& p, CursorPosition entry, bool realField) {
  p.screen.GotoXY(entry);
  p.screen.ClrEol();
  if (realField) {
    DrawWarningBox(p, 52, 2, "                     WARNING !", 2,
                   "       Number is outside the range, try again");
  } else {
    DrawWarningBox(p, 46, 2, "                 WARNING !", 2, "   Number is outside the range, try again");
  }
  p.screen.WriteLn();
  p.screen.GotoXY(entry);
  p.screen.TextBackground(colour::kBlue);
}

}  // namespace

std::string FormatScientific(double value) {
  // "%.14E" gives d.ddddddddddddddE+xx; the field shows a sign column and a
  // four-digit exponent: " 1.80000000000000E+0001".
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14E", value);
  std::string text = buffer;
  const std::size_t e = text.find('E');
  const int exponent = std::stoi(text.substr(e + 1));
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  text = text.substr(0, e) + tail;
  if (text[0] != '-') text.insert(text.begin(), ' ');
  return text;
}

std::int16_t ReadInteger(Program& p, std::int16_t min, std::int16_t max, std::int16_t current,
                         int maxDigits) {
  TextScreen& s = p.screen;
  for (;;) {
    const CursorPosition entry = s.Cursor();
    std::string digits;
    const bool entered = CollectKeys(p, digits, KeyRules::kNumber, [&](std::uint8_t k, const std::string& t) {
      return IsDigitKey(k) && static_cast<int>(t.size()) < maxDigits;
    });
    if (!entered) return current;
    s.WriteLn();
    int value;
    if (digits.empty()) {
      s.GotoXY(entry);
      if (current > max) continue;  // no default for ENTER: wait again
      s.WriteLn(std::to_string(current));
      value = current;
    } else {
      value = std::stoi(digits);
    }
    if (value < min || value > max) {
      WarnOutOfRange(p, entry, false);
      continue;
    }
    BlankMessageArea(p.screen, kMessageColumns);
    return static_cast<std::int16_t>(value);
  }
}

namespace {

// Digits with at most one decimal point; anything else does not convert.
bool ConvertReal(const std::string& text, double& value) {
  int points = 0;
  int digits = 0;
  for (char c : text) {
    if (c == '.') ++points;
    if (IsDigitKey(static_cast<std::uint8_t>(c))) ++digits;
  }
  if (points > 1 || digits == 0) return false;
  value = std::stod(text);
  return true;
}

}  // namespace

double ReadReal(Program& p, double min, double max, double current, int maxChars) {
  TextScreen& s = p.screen;
  for (;;) {
    const CursorPosition entry = s.Cursor();
    std::string text;
    const bool entered = CollectKeys(p, text, KeyRules::kNumber, [&](std::uint8_t k, const std::string& t) {
      return (IsDigitKey(k) || k == '.') && static_cast<int>(t.size()) < maxChars;
    });
    if (!entered) return current;
    s.WriteLn();
    double value = 0.0;
    bool converted = true;
    if (text.empty()) {
      s.GotoXY(entry);
      if (current > max) continue;
      s.WriteLn(FormatScientific(current));
      value = current;
    } else {
      converted = ConvertReal(text, value);
    }
    if (value < min || value > max) {
      WarnOutOfRange(p, entry, true);
      continue;
    }
    if (!converted) continue;  // refused quietly; asked again on the row below
    BlankMessageArea(p.screen, kRealMessageColumns);
    return value;
  }
}

namespace {

bool AcceptableName(const std::string& t) {
  if (t.empty()) return true;
  if (t.front() == ' ' || t.back() == ' ') return false;
  return t.find("  ") == std::string::npos;
}

}  // namespace

std::string ReadText(Program& p, std::string_view prefix, int maxLen) {
  TextScreen& s = p.screen;
  for (;;) {
    const CursorPosition entry = s.Cursor();
    std::string text(prefix);
    const bool entered = CollectKeys(p, text, KeyRules::kName, [&](std::uint8_t k, const std::string& t) {
      return (IsLetterKey(k) || k == ' ') && static_cast<int>(t.size()) < maxLen;
    });
    if (!entered) return {};
    if (AcceptableName(text)) {
      if (prefix.empty() || !text.empty()) BlankMessageArea(p.screen, kMessageColumns);
      s.WriteLn();
      return text;
    }
    DrawWarningBox(p, 46, 2, "                 WARNING !", 2, "    This input is unacceptable, try again");
    s.WriteLn();
    s.TextBackground(colour::kBlue);
    const int start = entry.x - static_cast<int>(prefix.size());
    s.GotoXY(start, entry.y);
    s.Write(std::string(text.size() + 1, ' '));
    s.GotoXY(start, entry.y);
    if (!prefix.empty()) return {};
  }
}

char ReadYesNo(Program& p, EnterAnswers enter) {
  for (;;) {
    std::uint8_t k = UpperCaseKey(p.keyboard.ReadKey());
    if (k == key::kEnter) {
      if (enter == EnterAnswers::kNo) k = 'N';
      if (enter == EnterAnswers::kYes) k = 'Y';
    }
    if (k == key::kEscape) {
      p.EscapeFlag = 1;
      return 'N';
    }
    if (k == 'Y' || k == 'N') {
      p.screen.Write(static_cast<char>(k));
      p.screen.WriteLn();
      return static_cast<char>(k);
    }
  }
}

char ReadChoice(Program& p, char first, char second, char current) {
  const auto f = static_cast<char>(UpperCaseKey(static_cast<std::uint8_t>(first)));
  const auto s = static_cast<char>(UpperCaseKey(static_cast<std::uint8_t>(second)));
  const auto c = static_cast<char>(UpperCaseKey(static_cast<std::uint8_t>(current)));
  for (;;) {
    auto k = static_cast<char>(UpperCaseKey(p.keyboard.ReadKey()));
    if (k == static_cast<char>(key::kEnter)) {
      if (c != f && c != s) continue;
      k = c;
    }
    if (k == static_cast<char>(key::kEscape)) {
      p.EscapeFlag = 1;
      return c;
    }
    if (k == f || k == s) {
      p.screen.Write(k);
      p.screen.WriteLn();
      return k;
    }
  }
}

}  // namespace mwq
