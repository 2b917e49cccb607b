#include "defaults_editor/defaults_editor.h"

#include <array>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "atlas/atlas_file.h"
#include "platform/read_line.h"
#include "program/program.h"
#include "records/ascii_case.h"
#include "runs/atlas_table.h"
#include "selection/world_town.h"
#include "settings/settings_file.h"
#include "ui/colours.h"
#include "ui/input_fields.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr int kLightRed = 12;
constexpr int kInformationPauseMs = 4000;
constexpr std::size_t kCustomLineCapacity = 60;
constexpr int kCityCapacity = 15;

constexpr std::array<const char*, 5> kOrdinals = {"last ", "first ", "second ", "third ", "fourth "};
constexpr std::array<const char*, 8> kDayNames = {"Day",       "Sunday",   "Monday", "Tuesday",
                                                  "Wednesday", "Thursday", "Friday", "Saturday"};

std::string TwoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

void Label(TextScreen& screen, std::string_view text) {
  screen.TextColor(colour::kWhite);
  screen.Write(text);
}

void Value(TextScreen& screen, std::string_view text) {
  screen.TextColor(colour::kYellow);
  screen.Write(text);
}

// "last Sunday", or "Day 31" for a date of the month, in the current colour.
void WriteRule(TextScreen& screen, const std::string& dayName, std::int16_t which) {
  if (dayName == kDayNames[0]) {
    screen.Write(dayName + " " + std::to_string(which));
  } else {
    OrdinalWord(screen, which);
    screen.Write(dayName);
  }
}

void NewQuestionScreen(TextScreen& screen) { StartQuestionScreen(screen, 6); }

// Rows 10..24 of the question screen, for the next sub-question.
void ClearQuestionRows(TextScreen& screen) {
  TextScreen& s = screen;
  s.Window(1, 10, 79, 24);
  s.ClrScr();
  s.WholeScreenWindow();
  s.GotoXY(1, 10);
}

enum class SummaryAnswer { kQuestions, kLeave, kSettingsPage };

// SPACE, ESC (which sets EscapeFlag), or M where the settings page is offered.
SummaryAnswer WaitSummaryAnswer(Program& p) {
  if (!p.editUserSettings) {
    WaitSpaceOrEsc(p);
    return p.EscapeFlag == 0 ? SummaryAnswer::kQuestions : SummaryAnswer::kLeave;
  }
  for (;;) {
    const std::uint8_t k = UpperCaseKey(p.keyboard.ReadKey());
    if (k == key::kExtended) {
      p.keyboard.ReadKey();  // a cursor key's second byte, whatever letter it matches
      continue;
    }
    if (k == key::kSpace) return SummaryAnswer::kQuestions;
    if (k == 'M') return SummaryAnswer::kSettingsPage;
    if (k == key::kEscape) {
      p.EscapeFlag = 1;
      return SummaryAnswer::kLeave;
    }
  }
}

SummaryAnswer ShowSummary(Program& p) {
  TextScreen& s = p.screen;
  const Settings& set = p.Settings;
  const bool colourScreen = IsColourMonitor(set);
  s.Window(5, 3, 79, 24);
  s.TextBackground(colour::kBlack);
  s.ClrScr();
  DrawFramedBox(p, 3, 2, 74, 21, BoxColour::kCyan);
  s.Window(4, 3, 76, 22);
  s.GotoXY(1, 1);
  s.TextColor(colour::kWhite);
  if (colourScreen) s.TextBackground(colour::kMagenta);
  s.WriteLn("                         CURRENT DEFAULT SETTINGS                        ");
  if (colourScreen) s.TextBackground(colour::kCyan);

  const auto line = [&](std::string_view label, const std::string& value) {
    Label(p.screen, label);
    Value(p.screen, value);
    s.WriteLn();
  };
  const auto explanation = [&](std::string_view text) {
    s.TextColor(colourScreen ? colour::kBlack : colour::kWhite);
    s.WriteLn(text);
  };
  line(" Default City: ", set.defaultCity);
  line(" Default Year: ", std::to_string(p.CurrentDate.year));
  line(" Asr time to be displayed: ", std::to_string(set.asrChoice));
  explanation("   where [1]:  shadow = length of object");
  explanation("         [2]:  shadow = 2 x length of object");
  explanation("         [3]:  both");
  line(" Fajr and Isha times to be displayed: ", std::to_string(set.ishaChoice));
  explanation("   where [1]:  normal");
  explanation("         [2]:  1/7th night rule (Sube Al-Lail)");
  explanation("         [3]:  both");
  Label(p.screen, " Twilight angle for Fajr: ");
  Value(p.screen, TwoDecimals(set.fajrAngle));
  Label(p.screen, " degrees");
  s.WriteLn();
  Label(p.screen, " Twilight angle for Isha: ");
  Value(p.screen, TwoDecimals(set.ishaAngle));
  Label(p.screen, " degrees");
  s.WriteLn();
  Label(p.screen, " Summer Time, if present, begins on ");
  s.TextColor(colour::kYellow);
  WriteRule(p.screen, set.summerStartDay, set.summerStartWhich);
  Label(p.screen, " of month ");
  Value(p.screen, std::to_string(set.summerStartMonth));
  s.WriteLn();
  Label(p.screen, "                          ends on ");
  s.TextColor(colour::kYellow);
  WriteRule(p.screen, set.summerEndDay, set.summerEndWhich);
  Label(p.screen, " of month ");
  Value(p.screen, std::to_string(set.summerEndMonth));
  s.WriteLn();
  line(" Monitor Type: ", colourScreen ? "Colour" : "Black & White");
  line(" Custom Line:", set.customLine);

  if (p.editUserSettings) {
    s.GotoXY(1, 19);
    s.TextColor(colour::kWhite);
    s.Write("              Press M for the calculation method and more...");
  }
  s.GotoXY(1, 20);
  s.TextColor(colour::kWhite);
  s.Write("                    Press SPACE BAR to make changes...");
  const SummaryAnswer answer = WaitSummaryAnswer(p);
  s.TextBackground(colour::kBlue);
  s.WholeScreenWindow();
  return answer;
}

bool AskCity(Program& p) {
  TextScreen& s = p.screen;
  NewQuestionScreen(p.screen);
  Label(p.screen, "The current default city is ");
  Value(p.screen, p.Settings.defaultCity);
  s.WriteLn();
  s.WriteLn();
  Label(p.screen, "Press ENTER to accept or type in new place: ");
  const std::string city = ReadText(p, "", kCityCapacity);
  if (p.EscapeFlag == 1) return false;
  if (!city.empty()) p.Settings.defaultCity = UpperCaseText(city);
  p.Place.name = p.Settings.defaultCity;
  LoadAtlas(p);
  if (!FindTown(p, p.Settings.defaultCity)) {
    s.WriteLn();
    s.TextColor(colour::kYellow);
    s.Write("INFORMATION: This city is not present in atlas database");
    // The world gazetteer's town, which choosing the place offers for ENTER.
    s.WriteLn();
    ShowGazetteerTown(p, p.Settings.defaultCity);
    p.delay.Pause(kInformationPauseMs);
  }
  return true;
}

bool AskYear(Program& p) {
  TextScreen& s = p.screen;
  NewQuestionScreen(p.screen);
  Label(p.screen, "The current default year is ");
  Value(p.screen, std::to_string(p.CurrentDate.year));
  s.WriteLn();
  s.WriteLn();
  Label(p.screen, "Press ENTER to accept or type in new default (1900-2300): ");
  const std::int16_t year = ReadInteger(p, 1900, 2300, p.CurrentDate.year, 4);
  if (p.EscapeFlag == 1) return false;
  p.CurrentDate.year = year;
  p.CurrentDate.leapYear = IsLeapYear(year);
  return true;
}

// One key, not echoed: '1'..'3', or ENTER for a current value of 1 or more.
// Returns false on ESC.
bool ReadOneToThree(Program& p, std::int16_t& value) {
  for (;;) {
    const std::uint8_t k = UpperCaseKey(p.keyboard.ReadKey());
    if (k == key::kExtended) {
      p.keyboard.ReadKey();  // a cursor or function key: ignored
      continue;
    }
    if (k == key::kEscape) {
      p.EscapeFlag = 1;
      return false;
    }
    if (k == key::kEnter && value >= 1) return true;
    if (k >= '1' && k <= '3') {
      value = static_cast<std::int16_t>(k - '0');
      return true;
    }
  }
}

bool AskChoice(Program& p, std::string_view question, const std::array<const char*, 3>& options,
               std::int16_t& value) {
  TextScreen& s = p.screen;
  NewQuestionScreen(p.screen);
  Label(p.screen, question);
  s.WriteLn();
  s.WriteLn();
  s.TextColor(colour::kLightGrey);
  for (const char* option : options) s.WriteLn(option);
  s.WriteLn();
  Label(p.screen, "     The current setting is ");
  Value(p.screen, std::to_string(value));
  s.WriteLn();
  s.WriteLn();
  Label(p.screen, "Press ENTER to accept or type in new default (1-3): ");
  return ReadOneToThree(p, value);
}

bool AskAngle(Program& p, std::string_view question, double& angle) {
  TextScreen& s = p.screen;
  NewQuestionScreen(p.screen);
  Label(p.screen, question);
  Value(p.screen, TwoDecimals(angle));
  Label(p.screen, " DEGREES");
  s.WriteLn();
  s.WriteLn();
  Label(p.screen, "Press ENTER to accept or type in new default (10 - 20): ");
  const double answer = ReadReal(p, 10, 20, angle, 5);
  if (p.EscapeFlag == 1) return false;
  angle = answer;
  return true;
}

// The texts that differ between the start and the end of summer time.
struct SummerTexts {
  const char* currently;
  const char* answerNext;
  const char* month;
  const char* day;
  const char* date;
  const char* occurrenceTail;
};

constexpr SummerTexts kStartTexts{
    "Currently Summer Time, if present, BEGINS on ",
    "Answer the next 3 questions to set new START of Summer Time:",
    "1. In which MONTH do you want Summer Time to begin ?",
    "2. On which DAY do you want Summer Time to begin ? ",
    "3. On what DATE do you want Summer Time to begin ? ",
    " of the month do you want Summer Time to begin ?",
};
constexpr SummerTexts kEndTexts{
    "Currently Summer Time, if present, ENDS on ",
    "Answer the next 3 questions to set new END of Summer Time:",
    "1. In which MONTH do you want Summer Time to end ? ",
    "2. On which DAY do you want Summer Time to end ? ",
    "3. On what DATE do you want Summer Time to end ? ",
    " of the month do you want Summer Time to end ?",
};

bool AskSummerRule(Program& p, const SummerTexts& texts, std::int16_t& month, std::string& dayName,
                   std::int16_t& which) {
  TextScreen& s = p.screen;
  NewQuestionScreen(p.screen);
  s.TextColor(colour::kLightGrey);
  s.Write(texts.currently);
  s.TextColor(colour::kYellow);
  WriteRule(p.screen, dayName, which);
  s.TextColor(colour::kLightGrey);
  s.Write(" of month ");
  Value(p.screen, std::to_string(month) + ".");
  s.WriteLn();
  s.TextColor(kLightRed);
  s.WriteLn(texts.answerNext);

  s.GotoXY(1, 10);
  Label(p.screen, texts.month);
  s.WriteLn();
  s.WriteLn();
  Label(p.screen, "The current setting is ");
  Value(p.screen, std::to_string(month));
  s.WriteLn();
  s.WriteLn();
  Label(p.screen, "Press ENTER to accept or type in new default (1 - 12): ");
  const std::int16_t newMonth = ReadInteger(p, 1, 12, month, 2);
  if (p.EscapeFlag == 1) return false;
  month = newMonth;

  ClearQuestionRows(p.screen);
  Label(p.screen, texts.day);
  s.WriteLn();
  s.WriteLn();
  s.TextColor(colour::kLightGrey);
  static constexpr std::array<const char*, 8> kDayOptions = {
      "      [0]   Specific date", "      [1]   Sunday",   "      [2]   Monday", "      [3]   Tuesday",
      "      [4]   Wednesday",     "      [5]   Thursday", "      [6]   Friday", "      [7]   Saturday"};
  for (const char* option : kDayOptions) s.WriteLn(option);
  s.WriteLn();
  Label(p.screen, "The current setting is ");
  Value(p.screen, dayName == kDayNames[0] ? std::string("Specific Date") : dayName);
  s.WriteLn();
  s.WriteLn();
  Label(p.screen, "Press ENTER to accept or type in new default (0 - 7): ");
  const std::int16_t day = ReadInteger(p, 0, 7, SummerDayNumber(dayName), 1);
  if (p.EscapeFlag == 1) return false;
  dayName = SummerDayName(day);

  ClearQuestionRows(p.screen);
  std::int16_t answer;
  if (day == 0) {
    Label(p.screen, texts.date);
    s.WriteLn();
    s.WriteLn();
    const std::int16_t days = DaysInMonth(month, IsLeapYear(p.CurrentDate.year));
    s.Write("Enter a date  1-" + std::to_string(days) + ":  ");
    answer = ReadInteger(p, 1, days, 1, 2);
  } else {
    Label(p.screen, std::string("3. On which ") + dayName + texts.occurrenceTail);
    s.WriteLn();
    s.WriteLn();
    s.TextColor(colour::kLightGrey);
    for (const char* option : {"      [0]   last", "      [1]   first", "      [2]   second",
                               "      [3]   third", "      [4]   fourth"}) {
      s.WriteLn(option);
    }
    s.WriteLn();
    if (which > 4) which = 0;  // a date of the month left from a specific date
    Label(p.screen, "The current setting is ");
    s.TextColor(colour::kYellow);
    OrdinalWord(p.screen, which);
    s.WriteLn();
    s.WriteLn();
    Label(p.screen, "Press ENTER to accept or type in new default ");
    s.Write(" (0 - 4) : ");
    answer = ReadInteger(p, 0, 4, which, 1);
  }
  if (p.EscapeFlag == 1) return false;
  which = answer;
  return true;
}

// ESC keeps the current type and the editor goes on.
void AskMonitor(Program& p) {
  NewQuestionScreen(p.screen);
  Label(p.screen, "Colour or Black & White Monitor   C/B ? ");
  const char answer = ReadChoice(p, 'C', 'B', p.Settings.monitorType);
  if (p.EscapeFlag == 1) return;
  p.Settings.monitorType = answer;
}

void AskCustomLine(Program& p) {
  TextScreen& s = p.screen;
  NewQuestionScreen(p.screen);
  Label(p.screen, "Current Custom Line which appears at top of tables sent to Printer/Disc:");
  s.WriteLn();
  s.WriteLn();
  Value(p.screen, p.Settings.customLine);
  s.WriteLn();
  s.WriteLn();
  Label(p.screen, "Press ENTER to accept or type in new Custom Line, max 60 characters:");
  s.WriteLn();
  s.WriteLn();
  const std::string line = ReadLine(s, p.keyboard, kCustomLineCapacity);
  if (!line.empty()) p.Settings.customLine = line.substr(0, kCustomLineCapacity);
}

void OfferToSave(Program& p) {
  if (AskInSaveBox(p, "SAVE THESE DEFAULTS TO DISK (Y/N) ? ") == 'Y') SaveSettings(p);
}

}  // namespace

char AskInSaveBox(Program& p, std::string_view question) {
  TextScreen& s = p.screen;
  s.Window(22, 4, 64, 8);
  s.TextBackground(colour::kBlack);
  s.ClrScr();
  DrawFramedBox(p, 20, 3, 42, 4, BoxColour::kMagenta);
  s.Window(22, 5, 60, 6);
  s.TextColor(colour::kWhite);
  s.Write(question);
  return ReadYesNo(p, EnterAnswers::kNothing);
}

void OrdinalWord(TextScreen& screen, std::int16_t occurrence) {
  if (occurrence < 0 || occurrence >= static_cast<std::int16_t>(kOrdinals.size())) return;
  screen.Write(kOrdinals[static_cast<std::size_t>(occurrence)]);
}

std::string SummerDayName(std::int16_t number) {
  if (number < 0 || number >= static_cast<std::int16_t>(kDayNames.size())) return {};
  return kDayNames[static_cast<std::size_t>(number)];
}

std::int16_t SummerDayNumber(std::string_view name) {
  for (std::size_t i = 0; i < kDayNames.size(); ++i) {
    if (name == kDayNames[i]) return static_cast<std::int16_t>(i);
  }
  return 1;
}

void EditDefaults(Program& p) {
  Settings& set = p.Settings;
  switch (ShowSummary(p)) {
    case SummaryAnswer::kLeave:
      return;
    case SummaryAnswer::kSettingsPage:
      p.editUserSettings(p);
      return;
    case SummaryAnswer::kQuestions:
      break;
  }
  if (!AskCity(p)) return;
  if (!AskYear(p)) return;
  if (!AskChoice(p, "Which Asr time do you want displayed ?",
                 {"     [1]  Asr 1   (shadow = length of object)",
                  "     [2]  Asr 2   (shadow = 2x length of object)", "     [3]  Both"},
                 set.asrChoice)) {
    return;
  }
  if (!AskChoice(p, "Which Fajr & Isha times do you want displayed ?",
                 {"     [1]  Normal", "     [2]  1/7th night rule (Sube Al-Lail)", "     [3]  Both"},
                 set.ishaChoice)) {
    return;
  }
  set.fajrChoice = set.ishaChoice;
  if (!AskAngle(p, "The current default morning twilight angle (for Fajr) is ", set.fajrAngle)) return;
  if (!AskAngle(p, "The current default evening twilight angle (for Isha) is ", set.ishaAngle)) return;
  if (!AskSummerRule(p, kStartTexts, set.summerStartMonth, set.summerStartDay, set.summerStartWhich)) return;
  if (!AskSummerRule(p, kEndTexts, set.summerEndMonth, set.summerEndDay, set.summerEndWhich)) return;
  AskMonitor(p);
  AskCustomLine(p);
  OfferToSave(p);
}

}  // namespace mwq
