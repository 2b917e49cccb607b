// Every refusal: its message, its exit status, and the folder left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "records/settings_record.h"
#include "records/town_codec.h"
#include "report/report_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

struct ErrorCase {
  std::vector<std::string> args;
  int status;
  std::string message;  // a part of what standard error says
};

// A folder holding a sound atlas (LONDON), sound settings and a small
// gazetteer.
struct Folder {
  test::Rig rig;
  Folder() {
    test::LinkGazetteer(rig.folder.path(), test::TinyGazetteer());
    test::SetWorkedPlace(rig.program, "LONDON");
    test::StoreCurrentPlaceInAtlas(rig.program);
    const SettingsRecord r = EncodeSettingsRecord(Settings{}, 1994);
    WriteSettings(std::string(r.begin(), r.end()));
  }
  std::string Path() const { return rig.folder.path().string(); }
  void WriteSettings(const std::string& bytes) {
    test::WriteFile(rig.program.FilePath("DEFAULT3.MWQ"), bytes);
  }
  void WriteAtlas(const std::string& bytes) { test::WriteFile(rig.program.FilePath("DATA.MWQ"), bytes); }
};

void ExpectRefused(Folder& f, const ErrorCase& c) {
  std::vector<std::string> args = c.args;
  args.push_back("--folder");
  args.push_back(f.Path());
  std::string shown;
  for (const std::string& a : args) shown += a + " ";
  SCOPED_TRACE(shown);
  const auto before = test::FolderSnapshot(f.rig.folder.path());
  const test::CliResult r = test::RunCli(args);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "") << "no partial output";
  EXPECT_EQ(test::FolderSnapshot(f.rig.folder.path()), before);
}

TEST(CliErrorsTest, BadUsageIsStatusTwo) {
  const ErrorCase kCases[] = {
      {{"month", "--bogus"}, 2, "--bogus"},
      {{"fortnight"}, 2, "fortnight"},
      {{"day", "ATLANTIS"}, 2, "\"ATLANTIS\" is not in the atlas"},
      {{"day", "ATLANTIS"}, 2, "give the place with --lat and --lon"},
      {{"day", "--date", "1899-12-31"}, 2, "the year 1899 is outside 1900-2300"},
      {{"day", "--date", "2301-01-01"}, 2, "outside 1900-2300"},
      {{"month", "--month", "2301-01"}, 2, "outside 1900-2300"},
      {{"year", "--year", "1899"}, 2, "outside 1900-2300"},
      {{"day", "--date", "2023-02-29"}, 2, "is not a day of that month"},
      {{"day", "--date", "2024-13-01"}, 2, "has no month 13"},
      {{"day", "--date", "24-1-1"}, 2, "is not a date YYYY-MM-DD"},
      {{"month", "--month", "2024-1"}, 2, "is not a month YYYY-MM"},
      {{"day", "--lat", "91", "--lon", "0"}, 2, "--lat: 91 is beyond +-90 degrees"},
      {{"day", "--lat", "90:30N", "--lon", "0"}, 2, "beyond +-90"},
      {{"day", "--lat", "-90.5", "--lon", "0"}, 2, "beyond +-90"},
      {{"day", "--lat", "10", "--lon", "181E"}, 2, "--lon: 181E is beyond +-180"},
      {{"day", "--lat", "abc", "--lon", "0"}, 2, "--lat: \"abc\" is not an angle"},
      {{"day", "--lat", "51:32E", "--lon", "0"}, 2, "--lat: \"51:32E\" is not an angle"},
      {{"day", "--lat", "51:60N", "--lon", "0"}, 2, "minutes 0-59"},
      {{"day", "--lat", "-51N", "--lon", "0"}, 2, "is not an angle"},
      {{"day", "--lat", "5e1", "--lon", "0"}, 2, "is not an angle"},
      {{"day", "--lat", "51", "--lon", "0", "--height", "12x"}, 2, "--height: \"12x\" is not a whole number"},
      {{"day", "--lat", "51", "--lon", "0", "--height", "10000"}, 2, "--height"},
      {{"day", "--lat", "51", "--lon", "0", "--summer", "maybe"}, 2, "is not yes or no"},
      {{"day", "--lat", "51"}, 2, "--lon"},
      {{"day", "--height", "10"}, 2, "--lat"},
      {{"day", "--fajr-angle", "9"}, 2, "--fajr-angle"},
      {{"day", "--isha-angle", "nan"}, 2, "--isha-angle"},
      {{"day", "--lat", "51", "--lon", "0", "A NAME MUCH TOO LONG"}, 2, "longer than 15 characters"},
      {{"day", "--format", "xml"}, 2, "--format"},
      {{"year", "--format", "text"}, 2, "--format"},
  };
  for (const ErrorCase& c : kCases) {
    Folder f;
    ExpectRefused(f, c);
  }
}

TEST(CliErrorsTest, ANonexistentFolderIsBadUsage) {
  const test::CliResult r = test::RunCli({"month", "--folder", "/nonexistent/mawqitar"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("is not a folder"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists("/nonexistent/mawqitar"));
}

TEST(CliErrorsTest, DamagedFilesAreStatusOneSayingWhichAndHow) {
  {
    Folder f;
    f.WriteSettings(std::string(40, '\0'));
    ExpectRefused(f, {{"month"}, 1, "DEFAULT3.MWQ is damaged: it holds 40 of its 120 bytes"});
  }
  {
    Folder f;
    Settings s;
    s.fajrAngle = 45.0;
    s.asrChoice = 7;
    const SettingsRecord r = EncodeSettingsRecord(s, 1994);
    f.WriteSettings(std::string(r.begin(), r.end()));
    ExpectRefused(f, {{"day", "LONDON"}, 1, "DEFAULT3.MWQ is damaged: out of range: Asr choice, Fajr angle"});
  }
  {
    Folder f;
    std::string atlas = test::ReadFileOrEmpty(f.rig.program.FilePath("DATA.MWQ"));
    atlas.resize(atlas.size() - 10);  // the one town cut short
    f.WriteAtlas(atlas);
    ExpectRefused(f, {{"day", "LONDON"}, 1, "DATA.MWQ is damaged"});
    ExpectRefused(f, {{"towns"}, 1, "DATA.MWQ is damaged"});
  }
  {
    Folder f;
    Town header, town;
    SetHeaderCount(header, 1);
    SetTownName(town, "LONDON");
    SetTownLatitude(town, 123.0);
    f.WriteAtlas(std::string(header.bytes.begin(), header.bytes.end()) +
                 std::string(town.bytes.begin(), town.bytes.end()));
    ExpectRefused(f, {{"month", "london"}, 1, "the atlas entry for LONDON is damaged: its latitude"});
  }
}

// Each message says a thing once, with the program's name in front and the
// reason a number or a write was refused.
TEST(CliErrorsTest, MessagesSayWhatAndWhyOnce) {
  const ErrorCase kCases[] = {
      {{"day", "--lat", "51", "--lon", "0", "--adjust", "isha=99999999999999999999"},
       2,
       "mawqitar: --adjust: adjustment of isha: \"99999999999999999999\" is too large: an adjustment is -60 "
       "to 60 "
       "minutes"},
      {{"month", "--bogus"}, 2, "mawqitar: The following argument was not expected: --bogus"},
      {{"month", "--lat", "51", "--lon", "0", "--tz", "Europe/London", "--format", "ics", "--output",
        "/dev/full"},
       1,
       "mawqitar: --output: /dev/full could not be written: No space left on device"},
  };
  for (const ErrorCase& c : kCases) {
    Folder f;
    ExpectRefused(f, c);
  }
  Folder f;
  std::string gazetteer = test::ReadFileOrEmpty(test::TinyGazetteer());
  gazetteer.resize(100);
  std::filesystem::remove(f.rig.folder.path() / "gazetteer.mwg");
  test::WriteFile(f.rig.folder.path() / "gazetteer.mwg", gazetteer);
  const test::CliResult r = test::RunCli({"day", "Paris", "--folder", f.Path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("mawqitar: the world gazetteer " + (f.rig.folder.path() / "gazetteer.mwg").string() +
                       " is damaged: "),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("damaged"), r.err.rfind("damaged")) << r.err;
}

// A TZ that names no zone would give UTC's today without a word.
TEST(CliErrorsTest, ATimeZoneVariableThatIsNoZoneIsSaid) {
  Folder f;
  const char* before = std::getenv("TZ");
  const std::string kept = before == nullptr ? "" : before;
  setenv("TZ", "Nowhere/Garbage", 1);
  const test::CliResult said = test::RunCli({"day", "LONDON", "--folder", f.Path()});
  setenv("TZ", "Europe/Paris", 1);
  const test::CliResult quiet = test::RunCli({"day", "LONDON", "--folder", f.Path()});
  if (before == nullptr) {
    unsetenv("TZ");
  } else {
    setenv("TZ", kept.c_str(), 1);
  }
  EXPECT_EQ(said.status, 0) << said.err;
  EXPECT_NE(
      said.err.find("mawqitar: TZ is \"Nowhere/Garbage\", which is no time zone: today is the date in UTC"),
      std::string::npos)
      << said.err;
  EXPECT_EQ(quiet.err.find("TZ is"), std::string::npos) << quiet.err;
}

TEST(CliErrorsTest, HelpAndVersionSucceed) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--help"},
                                                                                    {"day", "--help"},
                                                                                    {"month", "--help"},
                                                                                    {"year", "--help"},
                                                                                    {"qibla", "--help"},
                                                                                    {"towns", "--help"}}) {
    const test::CliResult r = test::RunCli(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_NE(r.out.find("Usage"), std::string::npos) << r.out;
  }
  const test::CliResult month = test::RunCli({"month", "--help"});
  EXPECT_NE(month.out.find("--format"), std::string::npos);
  EXPECT_NE(month.out.find("--crlf"), std::string::npos);
  const test::CliResult version = test::RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find("Version 2.9"), std::string::npos) << version.out;
}

}  // namespace
}  // namespace mwq
