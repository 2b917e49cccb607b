#include "defaults_editor/defaults_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "atlas/atlas_fixture.h"
#include "gazetteer/gazetteer_fixture.h"
#include "places/data_files.h"
#include "platform/delay.h"
#include "program/program.h"
#include "records/settings_record.h"
#include "selection/selection_fixture.h"
#include "settings/settings_file.h"
#include "ui/colours.h"

namespace mwq {
namespace {

using test::Rig;
using test::RunUntilWaiting;

constexpr char kEsc = 27;
// SPACE at the summary, then ENTER at the city, the year, the two choices
// and the two angles.
const std::string kUpToSummerTime = " " + std::string(6, '\r');
// ENTER at the three questions of one summer-time rule.
const std::string kKeepRule = "\r\r\r";

struct DefaultsEditorTest : ::testing::Test {
  DefaultsEditorTest() {
    test::WriteAtlasOf(rig, {"GREENWICH", "MAKKAH"});
    rig.program.Place.name = rig.program.Settings.defaultCity;
  }
  std::filesystem::path SettingsPath() const { return rig.folder.path() / kSettingsFileName; }
  SettingsRecord Record() const {
    return EncodeSettingsRecord(rig.program.Settings, rig.program.CurrentDate.year);
  }
  void Run(const std::string& keys) {
    rig.keys.Type(keys);
    EditDefaults(rig.program);
    EXPECT_EQ(rig.keys.Remaining(), 0u);
  }
  void RunUntilWaitingAfter(const std::string& keys) {
    rig.keys.Type(keys);
    RunUntilWaiting([&] { EditDefaults(rig.program); });
  }
  // A row of the summary box from its first column inside the frame.
  std::string SummaryLine(int row) const {
    std::string line = rig.Row(row).substr(3, 73);
    return line.erase(line.find_last_not_of(' ') + 1);
  }
  Rig rig;
};

TEST_F(DefaultsEditorTest, TheSummaryShowsEverySetting) {
  RunUntilWaitingAfter("");
  EXPECT_EQ(rig.Row(3).substr(3, 73),
            "                         CURRENT DEFAULT SETTINGS                        ");
  const std::vector<std::string> expected = {
      "",
      " Default City: GREENWICH",
      " Default Year: 1994",
      " Asr time to be displayed: 3",
      "   where [1]:  shadow = length of object",
      "         [2]:  shadow = 2 x length of object",
      "         [3]:  both",
      " Fajr and Isha times to be displayed: 1",
      "   where [1]:  normal",
      "         [2]:  1/7th night rule (Sube Al-Lail)",
      "         [3]:  both",
      " Twilight angle for Fajr: 18.00 degrees",
      " Twilight angle for Isha: 18.00 degrees",
      " Summer Time, if present, begins on last Sunday of month 3",
      "                          ends on last Sunday of month 10",
      " Monitor Type: Colour",
      " Custom Line:In the name of Allah the Beneficent the Merciful",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int row = 4 + static_cast<int>(i);
    EXPECT_EQ(SummaryLine(row), expected[i]) << "row " << row;
  }
  EXPECT_EQ(rig.Row(22).substr(3, 54), "                    Press SPACE BAR to make changes...");
  EXPECT_EQ(rig.screen.At(3, 5).ch, 176) << "the frame";
}

TEST_F(DefaultsEditorTest, TheSummaryColours) {
  struct Case {
    char monitor;
    int title, box, explanation;
  };
  for (const Case c : {Case{'C', colour::kMagenta, colour::kCyan, colour::kBlack},
                       Case{'B', colour::kBlack, colour::kBlack, colour::kWhite}}) {
    SCOPED_TRACE(c.monitor);
    Rig local;
    test::WriteAtlasOf(local, {"GREENWICH"});
    local.program.Settings.monitorType = c.monitor;
    RunUntilWaiting([&] { EditDefaults(local.program); });
    EXPECT_EQ(local.screen.At(30, 3).bg, c.title);
    EXPECT_EQ(local.screen.At(5, 5).bg, c.box);
    EXPECT_EQ(local.screen.At(5, 5).fg, colour::kWhite) << "label";
    EXPECT_EQ(local.screen.At(19, 5).fg, colour::kYellow) << "value";
    EXPECT_EQ(local.screen.At(8, 8).fg, c.explanation);
    EXPECT_EQ(local.screen.At(79, 10).bg, colour::kBlack) << "shadow";
    EXPECT_EQ(local.screen.At(10, 24).bg, colour::kBlack) << "shadow";
    EXPECT_EQ(local.screen.At(1, 10).bg, 0) << "never painted";
  }
}

TEST_F(DefaultsEditorTest, EscapeAtTheSummaryChangesNothing) {
  const SettingsRecord before = Record();
  Run(std::string(1, kEsc));
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(DefaultsEditorTest, ANewCityStaysInMemoryAfterEscapeAtTheYear) {
  Run(std::string(" makkah\r") + kEsc);
  EXPECT_EQ(rig.program.Settings.defaultCity, "MAKKAH");
  EXPECT_EQ(rig.program.Place.name, "MAKKAH");
  EXPECT_TRUE(rig.delay.pauses.empty()) << "the city is in the atlas";
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

// Keeps the screen as it was at each pause.
struct SnapshotDelay : Delay {
  explicit SnapshotDelay(const TextScreen& s) : screen(s) {}
  void Pause(int milliseconds) override {
    pauses.push_back(milliseconds);
    shots.push_back(screen);
  }
  const TextScreen& screen;
  std::vector<int> pauses;
  std::vector<TextScreen> shots;
};

TEST_F(DefaultsEditorTest, ACityNotInTheAtlasShowsTheInformationAndIsKept) {
  SnapshotDelay delay(rig.screen);
  Program program(rig.screen, rig.keys, delay, rig.printer, rig.folder.path());
  rig.keys.Type(" atlantis\r");
  RunUntilWaiting([&] { EditDefaults(program); });
  ASSERT_EQ(delay.pauses, (std::vector<int>{4000}));
  const TextScreen& shot = delay.shots[0];
  const auto line = [&](int row) {
    std::string text = shot.RowText(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(line(6), "The current default city is GREENWICH");
  EXPECT_EQ(line(8), "Press ENTER to accept or type in new place: atlantis");
  EXPECT_EQ(line(10), "INFORMATION: This city is not present in atlas database");
  EXPECT_EQ(shot.At(1, 10).fg, colour::kYellow);
  EXPECT_EQ(program.Settings.defaultCity, "ATLANTIS");
  EXPECT_EQ(program.Place.name, "ATLANTIS");
  EXPECT_EQ(rig.Line(6), "The current default year is 1994") << "the editor goes on";
}

TEST_F(DefaultsEditorTest, ACityTheGazetteerHoldsIsNamedUnderTheInformation) {
  std::filesystem::create_symlink(test::RealGazetteerPath(), rig.folder.path() / kGazetteerFileName);
  SnapshotDelay delay(rig.screen);
  Program program(rig.screen, rig.keys, delay, rig.printer, rig.folder.path());
  rig.keys.Type(" kuala lumpur\r");
  RunUntilWaiting([&] { EditDefaults(program); });
  ASSERT_EQ(delay.pauses, (std::vector<int>{4000}));
  const auto line = [&](int row) {
    std::string text = delay.shots[0].RowText(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(line(10), "INFORMATION: This city is not present in atlas database");
  EXPECT_EQ(line(11), "Found in the world gazetteer: Kuala Lumpur, Malaysia (Asia/Kuala_Lumpur)");
  EXPECT_EQ(program.Settings.defaultCity, "KUALA LUMPUR");
  EXPECT_EQ(line(12), "");
}

TEST_F(DefaultsEditorTest, TheYearQuestionChangesTheCurrentYear) {
  RunUntilWaitingAfter(" \r2024\r");
  EXPECT_EQ(rig.program.CurrentDate.year, 2024);
  EXPECT_EQ(rig.program.CurrentDate.leapYear, 1);
  EXPECT_EQ(rig.Line(6), "Which Asr time do you want displayed ?");
}

TEST_F(DefaultsEditorTest, TheSingleKeyQuestionsTakeOneToThreeWithoutEcho) {
  // 9, x and a cursor key are ignored; 2 answers the Asr question, 3 the Fajr and Isha one.
  rig.keys.Type(" \r\r9x").Extended(72).Type("2");
  RunUntilWaitingAfter("3");
  EXPECT_EQ(rig.program.Settings.asrChoice, 2);
  EXPECT_EQ(rig.program.Settings.ishaChoice, 3);
  EXPECT_EQ(rig.program.Settings.fajrChoice, 3);
  EXPECT_EQ(rig.Line(6), "The current default morning twilight angle (for Fajr) is 18.00 DEGREES");
  EXPECT_EQ(rig.Line(8), "Press ENTER to accept or type in new default (10 - 20):");
}

TEST_F(DefaultsEditorTest, TheFajrAndIshaQuestionScreen) {
  RunUntilWaitingAfter(" \r\r\r");
  const std::vector<std::string> expected = {
      "Which Fajr & Isha times do you want displayed ?",
      "",
      "     [1]  Normal",
      "     [2]  1/7th night rule (Sube Al-Lail)",
      "     [3]  Both",
      "",
      "     The current setting is 1",
      "",
      "Press ENTER to accept or type in new default (1-3):",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rig.Line(6 + static_cast<int>(i)), expected[i]) << "row " << 6 + i;
  }
  EXPECT_EQ(rig.screen.At(6, 8).fg, colour::kLightGrey) << "options";
  EXPECT_EQ(rig.screen.At(29, 12).fg, colour::kYellow) << "current value";
  EXPECT_EQ(rig.screen.CursorColumn(), 53);
}

TEST_F(DefaultsEditorTest, ASpecificDateIsStoredAsDayAndShownSo) {
  Run(kUpToSummerTime + "3\r0\r31\r" + kEsc);
  EXPECT_EQ(rig.program.Settings.summerStartMonth, 3);
  EXPECT_EQ(rig.program.Settings.summerStartDay, "Day");
  EXPECT_EQ(rig.program.Settings.summerStartWhich, 31);
  RunUntilWaitingAfter("");
  EXPECT_EQ(SummaryLine(17), " Summer Time, if present, begins on Day 31 of month 3");
}

TEST_F(DefaultsEditorTest, TheSummerStartScreens) {
  RunUntilWaitingAfter(kUpToSummerTime);
  EXPECT_EQ(rig.Line(6), "Currently Summer Time, if present, BEGINS on last Sunday of month 3.");
  EXPECT_EQ(rig.Line(7), "Answer the next 3 questions to set new START of Summer Time:");
  EXPECT_EQ(rig.screen.At(1, 6).fg, colour::kLightGrey);
  EXPECT_EQ(rig.screen.At(46, 6).fg, colour::kYellow);
  EXPECT_EQ(rig.screen.At(1, 7).fg, 12);
  EXPECT_EQ(rig.Line(10), "1. In which MONTH do you want Summer Time to begin ?");
  EXPECT_EQ(rig.Line(12), "The current setting is 3");
  EXPECT_EQ(rig.Line(14), "Press ENTER to accept or type in new default (1 - 12):");

  Rig day;
  test::WriteAtlasOf(day, {"GREENWICH"});
  day.keys.Type(kUpToSummerTime + "\r");
  RunUntilWaiting([&] { EditDefaults(day.program); });
  EXPECT_EQ(day.Line(6), "Currently Summer Time, if present, BEGINS on last Sunday of month 3.");
  const std::vector<std::string> expected = {
      "2. On which DAY do you want Summer Time to begin ?",
      "",
      "      [0]   Specific date",
      "      [1]   Sunday",
      "      [2]   Monday",
      "      [3]   Tuesday",
      "      [4]   Wednesday",
      "      [5]   Thursday",
      "      [6]   Friday",
      "      [7]   Saturday",
      "",
      "The current setting is Sunday",
      "",
      "Press ENTER to accept or type in new default (0 - 7):",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(day.Line(10 + static_cast<int>(i)), expected[i]) << "row " << 10 + i;
  }
  EXPECT_EQ(day.Line(24), "");
}

TEST_F(DefaultsEditorTest, TheEndRuleAsksInItsOwnWords) {
  RunUntilWaitingAfter(kUpToSummerTime + kKeepRule + "\r\r");
  EXPECT_EQ(rig.Line(6), "Currently Summer Time, if present, ENDS on last Sunday of month 10.");
  EXPECT_EQ(rig.Line(7), "Answer the next 3 questions to set new END of Summer Time:");
  EXPECT_EQ(rig.Line(10), "3. On which Sunday of the month do you want Summer Time to end ?");
}

TEST_F(DefaultsEditorTest, AWeekdayAfterASpecificDateOffersLast) {
  rig.program.Settings.summerStartDay = "Day";
  rig.program.Settings.summerStartWhich = 31;
  RunUntilWaitingAfter(kUpToSummerTime + "\r1\r");
  const std::vector<std::string> expected = {
      "3. On which Sunday of the month do you want Summer Time to begin ?",
      "",
      "      [0]   last",
      "      [1]   first",
      "      [2]   second",
      "      [3]   third",
      "      [4]   fourth",
      "",
      "The current setting is last",
      "",
      "Press ENTER to accept or type in new default  (0 - 4) :",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rig.Line(10 + static_cast<int>(i)), expected[i]) << "row " << 10 + i;
  }
  EXPECT_EQ(rig.screen.At(24, 18).fg, colour::kYellow);
}

TEST_F(DefaultsEditorTest, ADateInFebruaryFollowsTheLeapYear) {
  struct Case {
    std::int16_t year;
    const char* offer;
  };
  for (const Case c : {Case{1994, "Enter a date  1-28:"}, Case{1996, "Enter a date  1-29:"},
                       Case{2000, "Enter a date  1-29:"}, Case{1900, "Enter a date  1-28:"}}) {
    SCOPED_TRACE(c.year);
    Rig local;
    test::WriteAtlasOf(local, {"GREENWICH"});
    local.program.CurrentDate.year = c.year;
    local.keys.Type(kUpToSummerTime + "2\r0\r");
    RunUntilWaiting([&] { EditDefaults(local.program); });
    EXPECT_EQ(local.Line(10), "3. On what DATE do you want Summer Time to begin ?");
    EXPECT_EQ(local.Line(12), c.offer);
  }
}

TEST_F(DefaultsEditorTest, ADamagedDayNameOffersSunday) {
  rig.program.Settings.summerStartDay = "Funday";
  Run(kUpToSummerTime + "\r\r\r" + kEsc);
  EXPECT_EQ(rig.program.Settings.summerStartDay, "Sunday");
  EXPECT_EQ(rig.program.Settings.summerStartWhich, 0);
}

TEST_F(DefaultsEditorTest, EscapeAtTheMonitorQuestionGoesOn) {
  RunUntilWaitingAfter(kUpToSummerTime + kKeepRule + kKeepRule + kEsc);
  EXPECT_EQ(rig.program.Settings.monitorType, 'C');
  EXPECT_EQ(rig.Line(6), "Current Custom Line which appears at top of tables sent to Printer/Disc:");
  EXPECT_EQ(rig.Line(8), "In the name of Allah the Beneficent the Merciful");
  EXPECT_EQ(rig.screen.At(1, 8).fg, colour::kYellow);
  EXPECT_EQ(rig.Line(10), "Press ENTER to accept or type in new Custom Line, max 60 characters:");
  EXPECT_EQ(rig.screen.CursorRow(), 12);
}

TEST_F(DefaultsEditorTest, TheMonitorAnswerTakesEffect) {
  Run(kUpToSummerTime + kKeepRule + kKeepRule + "b\rN");
  EXPECT_EQ(rig.program.Settings.monitorType, 'B');
}

TEST_F(DefaultsEditorTest, TheCustomLineKeepsSixtyCharacters) {
  const std::string typed = "Masjid " + std::string(70, '#');
  Run(kUpToSummerTime + kKeepRule + kKeepRule + "\r" + typed + "\rN");
  EXPECT_EQ(rig.program.Settings.customLine, typed.substr(0, 60));
  EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << "N saves nothing";
}

TEST_F(DefaultsEditorTest, EnterEverywhereAndYesRewritesTheSameValues) {
  Settings stored;
  stored.defaultCity = "MAKKAH";
  stored.asrChoice = 2;
  stored.ishaChoice = 3;
  stored.fajrChoice = 2;  // a file may hold them unequal
  stored.fajrAngle = 19.5;
  stored.ishaAngle = 17.5;
  stored.summerStartMonth = 4;
  stored.summerStartDay = "Friday";
  stored.summerStartWhich = 2;
  stored.summerEndDay = "Saturday";
  stored.summerEndWhich = 4;
  stored.customLine = "Masjid al-Noor";
  const SettingsRecord file = EncodeSettingsRecord(stored, 2001);
  test::WriteFile(SettingsPath(), std::string(file.begin(), file.end()));
  LoadSettings(rig.program);
  Run(kUpToSummerTime + kKeepRule + kKeepRule + "\r\rY");
  SettingsRecord expected = file;
  expected[45] = expected[44];
  const std::string written = test::ReadFileOrEmpty(SettingsPath());
  EXPECT_EQ(written, std::string(expected.begin(), expected.end()));
  EXPECT_EQ(rig.Row(5).substr(21, 37), "SAVE THESE DEFAULTS TO DISK (Y/N) ? Y");
}

TEST_F(DefaultsEditorTest, TheSaveQuestionBox) {
  RunUntilWaitingAfter(kUpToSummerTime + kKeepRule + kKeepRule + "\r\r");
  EXPECT_EQ(rig.Row(5).substr(21, 37), "SAVE THESE DEFAULTS TO DISK (Y/N) ?  ");
  EXPECT_EQ(rig.screen.CursorColumn(), 58);
  EXPECT_EQ(rig.screen.At(20, 3).ch, 176);
  EXPECT_EQ(rig.screen.At(25, 5).bg, colour::kMagenta);
  EXPECT_EQ(rig.screen.At(63, 6).bg, colour::kBlack) << "shadow";
}

TEST_F(DefaultsEditorTest, AFailedSaveShowsItsBoxAndKeepsTheValues) {
  std::filesystem::create_directory(SettingsPath());
  Run(" makkah\r" + std::string(5, '\r') + kKeepRule + kKeepRule + "\r\rY");
  EXPECT_EQ(rig.Row(2).substr(19, 9), "WARNING !");
  EXPECT_EQ(rig.Row(3).substr(11, 23), "Unable to write to disk");
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{3000}));
  EXPECT_EQ(rig.program.Settings.defaultCity, "MAKKAH");
  EXPECT_TRUE(std::filesystem::is_directory(SettingsPath()));
}

}  // namespace
}  // namespace mwq
