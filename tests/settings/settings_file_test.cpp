/*
 * Pins down the 120-byte DEFAULT3.MWQ record and what LoadSettings and SaveSettings do with it.
 * BuiltInRecord spells out the default record byte by byte, independently of the encoder, and the
 * tests compare files with it or patch single fields before a load. Loading covers a fresh folder,
 * a sound file, overlong length bytes, a short file and a folder that cannot be written. Saving
 * covers the replaced record and a failed write, and the last test takes a record through encoding
 * and decoding without a file.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "records/settings_record.h"
#include "support/rig.h"
#include "ui/colours.h"

namespace mwq {
namespace {

// Builds the string byte by byte, so zeros are kept; a string made from a plain literal would end
// at the first one.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// The record of the built-in defaults, field by field at its offsets.
std::string BuiltInRecord() {
  // Starts as 120 zeros, and each replace puts in as many bytes as it takes out, so later offsets
  // do not move and unused bytes stay zero. Text is stored as a length byte followed by its
  // characters.
  std::string r(120, '\0');
  r.replace(0, 10, "\x09GREENWICH");
  // The year is stored low byte first: 0x07CA is 1994.
  r.replace(16, 2, Bytes({0xCA, 0x07}));
  r.replace(18, 6, Bytes({3, 18, 3, 10, 0, 0}));
  // Each day name has 10 bytes, a length and up to 9 characters, which is just enough for
  // Wednesday.
  r.replace(24, 7, "\x06Sunday");
  r.replace(34, 7, "\x06Sunday");
  r.replace(44, 3, Bytes({1, 1, 'C'}));
  const std::string line = "In the name of Allah the Beneficent the Merciful";
  // The length, 48 here, sits at offset 47, and the text has 60 bytes of room up to the angles at
  // 108.
  r[47] = static_cast<char>(line.size());
  r.replace(48, line.size(), line);
  // The Fajr angle, then the Isha angle, as six-byte reals: the first byte is the exponent and the
  // last holds the top of the fraction. 0x85 scales by 16 and 0x10 of 0x80 adds an eighth, so 16 *
  // 1.125 = 18.0.
  r.replace(108, 6, Bytes({0x85, 0, 0, 0, 0, 0x10}));
  r.replace(114, 6, Bytes({0x85, 0, 0, 0, 0, 0x10}));
  return r;
}

TEST(LoadSettings, CreatesTheDefaultsFileInAnEmptyFolder) {
  test::Rig rig;
  LoadSettings(rig.program);
  const std::string file = test::ReadFileOrEmpty(rig.folder.path() / "DEFAULT3.MWQ");
  ASSERT_EQ(file.size(), 120u);
  EXPECT_EQ(file, BuiltInRecord());
  EXPECT_EQ(rig.Line(1), "The file called DEFAULT3.MWQ is not present in the same directory...");
  EXPECT_EQ(rig.Line(2), "Creating a new file...");
  EXPECT_EQ(rig.Line(3), "New DEFAULT3.MWQ has been created");
  // The first pause belongs to the notice that the file is not there, the second to the report
  // that it was created.
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{2000, 3000}));
  EXPECT_EQ(rig.program.Place.name, "GREENWICH");
  EXPECT_EQ(rig.program.CurrentDate.year, 1994);
  EXPECT_EQ(rig.screen.At(1, 1).bg, colour::kBlue);
  EXPECT_EQ(rig.screen.At(1, 1).fg, colour::kWhite);
}

// The installed program gives this year: the file holds it, every other
// field stays the built-in one.
TEST(LoadSettings, AFileCreatedAfreshTakesThisYear) {
  test::Rig rig;
  rig.program.thisYear = 2031;
  LoadSettings(rig.program);
  std::string expected = BuiltInRecord();
  // 0x07EF is 2031, low byte first; the other 118 bytes have to match the built-in record.
  expected.replace(16, 2, Bytes({0xEF, 0x07}));
  EXPECT_EQ(test::ReadFileOrEmpty(rig.folder.path() / "DEFAULT3.MWQ"), expected);
  EXPECT_EQ(rig.program.CurrentDate.year, 2031);
  EXPECT_EQ(rig.program.CurrentDate.month, 1);
}

// A file that is read keeps its own year, whatever this year is.
TEST(LoadSettings, AnExistingFileKeepsItsYear) {
  test::Rig rig;
  test::WriteFile(rig.folder.path() / "DEFAULT3.MWQ", BuiltInRecord());
  rig.program.thisYear = 2031;
  LoadSettings(rig.program);
  EXPECT_EQ(rig.program.CurrentDate.year, 1994);
}

TEST(LoadSettings, ReadsAnExistingFileAndSetsTheStartValues) {
  test::Rig rig;
  std::string r = BuiltInRecord();
  // The length byte drops from 9 to 6, and the last letters of GREENWICH stay behind it in the
  // field. Reading by the length alone gives LONDON.
  r.replace(0, 7, "\x06LONDON");
  r.replace(16, 2, Bytes({0xD1, 0x07}));  // 2001
  r[19] = 99;                             // ignored
  r[44] = 2;                              // Isha choice
  r[45] = 3;                              // Fajr choice
  r[46] = 'B';
  r.replace(108, 6, Bytes({0x85, 0, 0, 0, 0, 0x0C}));  // 17.5
  test::WriteFile(rig.folder.path() / "DEFAULT3.MWQ", r);
  // Stale values set before the load: the day and month must go back to 1 and the last choice to
  // 2, while the year comes from the file.
  rig.program.CurrentDate = {31, 12, 1990, 1};
  rig.program.LastMainChoice = 6;
  LoadSettings(rig.program);
  const Settings& s = rig.program.Settings;
  EXPECT_EQ(s.defaultCity, "LONDON");
  EXPECT_EQ(rig.program.Place.name, "LONDON");
  EXPECT_EQ(rig.program.CurrentDate.year, 2001);
  EXPECT_EQ(rig.program.CurrentDate.day, 1);
  EXPECT_EQ(rig.program.CurrentDate.month, 1);
  EXPECT_EQ(rig.program.LastMainChoice, 2);
  EXPECT_EQ(s.ishaChoice, 2);
  EXPECT_EQ(s.fajrChoice, 3);
  EXPECT_EQ(s.monitorType, 'B');
  EXPECT_DOUBLE_EQ(s.fajrAngle, 17.5);
  EXPECT_DOUBLE_EQ(s.ishaAngle, 18.0);
  EXPECT_TRUE(rig.delay.pauses.empty());
  EXPECT_EQ(rig.Line(1), "");
}

TEST(LoadSettings, LengthBytesBeyondTheCapacityAreCut) {
  test::Rig rig;
  std::string r = BuiltInRecord();
  // The length claims 255 characters, but the field has room for 15 after it. The literal is split
  // because A to F would otherwise be read as more hex digits of \xFF.
  r.replace(0, 16,
            "\xFF"
            "ABCDEFGHIJKLMNO");
  r.replace(24, 10,
            "\xC8"
            "Wednesday");
  // Claims 200 characters in a field of 60; a reader that believed it would run on past the end of
  // the 120-byte record.
  r[47] = static_cast<char>(200);
  r.replace(48, 60, std::string(30, 'x') + std::string(30, 'y'));
  test::WriteFile(rig.folder.path() / "DEFAULT3.MWQ", r);
  LoadSettings(rig.program);
  EXPECT_EQ(rig.program.Settings.defaultCity, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(rig.program.Settings.summerStartDay, "Wednesday");
  EXPECT_EQ(rig.program.Settings.customLine, std::string(30, 'x') + std::string(30, 'y'));
}

TEST(LoadSettings, AShortFileIsReportedAndLeftAsItIs) {
  test::Rig rig;
  const std::string damaged = BuiltInRecord().substr(0, 37);
  test::WriteFile(rig.folder.path() / "DEFAULT3.MWQ", damaged);
  // Set away from the default, so the 3 expected below proves that the load resets the settings
  // when it rejects the file.
  rig.program.Settings.asrChoice = 1;
  LoadSettings(rig.program);
  EXPECT_EQ(test::ReadFileOrEmpty(rig.folder.path() / "DEFAULT3.MWQ"), damaged);
  EXPECT_EQ(rig.Line(1), "The file called DEFAULT3.MWQ is damaged: it holds 37 of its 120 bytes.");
  EXPECT_EQ(rig.program.Settings.asrChoice, 3);  // the built-in defaults
  EXPECT_EQ(rig.program.Place.name, "GREENWICH");
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{3000}));
}

TEST(LoadSettings, AFolderWhereNothingCanBeWrittenGivesTheWarningAndTheDefaults) {
  test::Rig rig;
  // A folder that does not exist makes the write fail whatever rights the user running the tests
  // has.
  rig.program.folder = rig.folder.path() / "no-such-folder";
  LoadSettings(rig.program);
  EXPECT_EQ(rig.Row(2).substr(19, 9), "WARNING !");
  EXPECT_EQ(rig.Row(3).substr(11, 23), "Unable to write to disk");
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{2000, 3000}));
  EXPECT_EQ(rig.program.Settings.customLine, "In the name of Allah the Beneficent the Merciful");
  EXPECT_EQ(rig.screen.CurrentBackground(), colour::kBlue);
}

TEST(SaveSettings, ReplacesTheRecordWithTheWorkingValues) {
  test::Rig rig;
  // Creates the file first, so the save below has a record to replace.
  LoadSettings(rig.program);
  rig.program.Settings.fajrChoice = 2;
  rig.program.Settings.ishaChoice = 2;
  rig.program.CurrentDate.year = 2001;
  rig.program.Settings.customLine = std::string(70, 'z');  // longer than the field
  ASSERT_TRUE(SaveSettings(rig.program));
  const std::string file = test::ReadFileOrEmpty(rig.folder.path() / "DEFAULT3.MWQ");
  ASSERT_EQ(file.size(), 120u);
  EXPECT_EQ(file[44], 2);
  EXPECT_EQ(file[45], 2);
  EXPECT_EQ(file.substr(16, 2), Bytes({0xD1, 0x07}));
  // 0x3C is 60, the capacity: the 70 letters are cut there, and the length and text end at offset
  // 107, just before the angles.
  EXPECT_EQ(file.substr(47, 61), "\x3C" + std::string(60, 'z'));

  // A second rig with its own folder loads the saved bytes, so the values can only come from the
  // file.
  test::Rig again;
  test::WriteFile(again.folder.path() / "DEFAULT3.MWQ", file);
  LoadSettings(again.program);
  EXPECT_EQ(again.program.Settings.fajrChoice, 2);
  EXPECT_EQ(again.program.CurrentDate.year, 2001);
}

TEST(SaveSettings, AFailureIsShownAndReported) {
  test::Rig rig;
  rig.program.folder = rig.folder.path() / "no-such-folder";
  EXPECT_FALSE(SaveSettings(rig.program));
  EXPECT_EQ(rig.Row(3).substr(11, 23), "Unable to write to disk");
  // A failed save pauses once, for the warning; the pause of 2000 seen when loading belongs to the
  // notice about creating the file.
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{3000}));
}

TEST(SettingsRecord, DecodesWhatItEncodes) {
  Settings s;
  s.defaultCity = "MAKKAH";
  s.asrChoice = 2;
  s.summerStartDay = "Day";
  s.summerStartWhich = 31;
  s.summerEndMonth = 3;
  s.fajrAngle = 19.5;
  s.ishaAngle = 17.0;
  // The year is passed beside the settings because it is not a field of Settings; decoding hands
  // it back through its own argument.
  const SettingsRecord r = EncodeSettingsRecord(s, 2300);
  Settings back;
  std::int16_t year = 0;
  DecodeSettingsRecord(r, back, year);
  EXPECT_EQ(year, 2300);
  EXPECT_EQ(back.defaultCity, "MAKKAH");
  EXPECT_EQ(back.asrChoice, 2);
  EXPECT_EQ(back.summerStartDay, "Day");
  EXPECT_EQ(back.summerStartWhich, 31);
  EXPECT_EQ(back.summerEndMonth, 3);
  EXPECT_DOUBLE_EQ(back.fajrAngle, 19.5);
  EXPECT_DOUBLE_EQ(back.ishaAngle, 17.0);
}

}  // namespace
}  // namespace mwq
