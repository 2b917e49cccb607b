/*
 * Feeds LoadSettings whole DEFAULT3.MWQ records that hold impossible values, and checks which
 * fields are replaced, which are kept and what the screen names. Each test starts from a default
 * Settings, spoils chosen fields, encodes them and writes the file before the load. The repair
 * happens in memory only: where the tests compare the file afterwards, its bytes are the same. Row
 * 1 carries the heading and row 2 the list of replaced fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/settings_record.h"
#include "settings/settings_file.h"
#include "support/rig.h"

namespace mwq {
namespace {

// Out-of-range settings are replaced in memory and named once; the file stays.
TEST(DamagedSettingsTest, OutOfRangeFieldsFallBackToTheBuiltInValues) {
  test::Rig rig;
  Settings damaged;
  damaged.asrChoice = 7;
  damaged.fajrAngle = 45.0;
  damaged.summerEndMonth = 13;
  damaged.monitorType = 'Q';
  damaged.ishaAngle = 12.5;  // in range: kept
  const SettingsRecord record = EncodeSettingsRecord(damaged, 2001);
  const std::string bytes(record.begin(), record.end());
  test::WriteFile(rig.program.FilePath("DEFAULT3.MWQ"), bytes);
  LoadSettings(rig.program);
  const Settings& s = rig.program.Settings;
  EXPECT_EQ(s.asrChoice, 3);
  EXPECT_EQ(s.fajrAngle, 18.0);
  EXPECT_EQ(s.summerEndMonth, 10);
  EXPECT_EQ(s.monitorType, 'C');
  EXPECT_EQ(s.ishaAngle, 12.5);
  // The year travels in the same record and is sound, so the repair of other fields leaves it
  // alone.
  EXPECT_EQ(rig.program.CurrentDate.year, 2001);
  EXPECT_EQ(rig.Line(1), "The file called DEFAULT3.MWQ holds values out of range:");
  EXPECT_EQ(rig.Line(2), "Asr choice, Fajr angle, summer end month, monitor type.");
  // One pause for the whole message, not one for each of the four fields.
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{3000}));
  EXPECT_EQ(test::ReadFileOrEmpty(rig.program.FilePath("DEFAULT3.MWQ")), bytes);
}

// A summer-time rule the editor could not have written: the day name, the
// date or the occurrence is replaced and named once; the file stays.
TEST(DamagedSettingsTest, ASummerRuleOutOfRangeFallsBackToTheBuiltInRule) {
  // The After fields are what the load must leave, and named is the full text of row 2. An unknown
  // day is replaced alone when its number is sound: Funday with 2 becomes Sunday with 2. A bad
  // number takes the day with it: Monday with 9 becomes Sunday with 0, though only the occurrence
  // is named. With the day name "Day" the number is a date of the month, so 31 is sound there
  // while 9 is too high for a weekday.
  const struct {
    const char* what;
    std::string startDay;
    std::int16_t startWhich;
    std::string endDay;
    std::int16_t endWhich;
    std::string startAfter, endAfter;
    std::int16_t startWhichAfter;
    const char* named;
  } cases[] = {
      {"no such day", "Funday", 2, "Sunday", 0, "Sunday", "Sunday", 2, "summer start day."},
      {"no ninth", "Monday", 9, "Sunday", 0, "Sunday", "Sunday", 0, "summer start occurrence."},
      {"no 40th", "Day", 40, "Sunday", 0, "Sunday", "Sunday", 0, "summer start date."},
      {"both ends", "Funday", 9, "Day", 0, "Sunday", "Sunday", 0,
       "summer start day, summer start occurrence, summer end date."},
      {"sound", "Day", 31, "Friday", 4, "Day", "Friday", 31, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::Rig rig;
    Settings damaged;
    damaged.summerStartDay = c.startDay;
    damaged.summerStartWhich = c.startWhich;
    damaged.summerEndDay = c.endDay;
    damaged.summerEndWhich = c.endWhich;
    const SettingsRecord record = EncodeSettingsRecord(damaged, 2001);
    const std::string bytes(record.begin(), record.end());
    test::WriteFile(rig.program.FilePath("DEFAULT3.MWQ"), bytes);
    LoadSettings(rig.program);
    const Settings& s = rig.program.Settings;
    EXPECT_EQ(s.summerStartDay, c.startAfter);
    EXPECT_EQ(s.summerStartWhich, c.startWhichAfter);
    EXPECT_EQ(s.summerEndDay, c.endAfter);
    EXPECT_EQ(s.summerStartMonth, 3);
    // An empty named string starts with its zero terminator, so the sound case expects a blank row
    // 1 as well as a blank row 2.
    EXPECT_EQ(rig.Line(1), *c.named ? "The file called DEFAULT3.MWQ holds values out of range:" : "");
    EXPECT_EQ(rig.Line(2), c.named);
    EXPECT_EQ(test::ReadFileOrEmpty(rig.program.FilePath("DEFAULT3.MWQ")), bytes);
  }
}

// A date is checked against the month the rule will use, after the month is
// repaired: 31 fits March, the built-in start month.
TEST(DamagedSettingsTest, ADateFollowsTheRepairedMonth) {
  test::Rig rig;
  Settings damaged;
  damaged.summerStartMonth = 14;
  damaged.summerStartDay = "Day";
  damaged.summerStartWhich = 31;
  // April is a sound month with 30 days, so here the same date 31 is out of range and the end rule
  // falls back to Sunday with 0.
  damaged.summerEndMonth = 4;
  damaged.summerEndDay = "Day";
  damaged.summerEndWhich = 31;
  const SettingsRecord record = EncodeSettingsRecord(damaged, 2001);
  test::WriteFile(rig.program.FilePath("DEFAULT3.MWQ"), std::string(record.begin(), record.end()));
  LoadSettings(rig.program);
  const Settings& s = rig.program.Settings;
  EXPECT_EQ(s.summerStartMonth, 3);
  EXPECT_EQ(s.summerStartDay, "Day");
  EXPECT_EQ(s.summerStartWhich, 31);
  EXPECT_EQ(s.summerEndDay, "Sunday");
  EXPECT_EQ(s.summerEndWhich, 0);
  // The start date is not named, because 31 was judged against March and not against month 14.
  EXPECT_EQ(rig.Line(2), "summer start month, summer end date.");
}

TEST(DamagedSettingsTest, SoundSettingsSayNothing) {
  test::Rig rig;
  const SettingsRecord record = EncodeSettingsRecord(Settings{}, 1994);
  test::WriteFile(rig.program.FilePath("DEFAULT3.MWQ"), std::string(record.begin(), record.end()));
  LoadSettings(rig.program);
  // No message means no pause either, so a sound file does not hold up the start.
  EXPECT_TRUE(rig.delay.pauses.empty());
  EXPECT_EQ(rig.Line(1), "");
}

}  // namespace
}  // namespace mwq
