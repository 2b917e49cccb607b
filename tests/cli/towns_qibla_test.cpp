#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "records/town_codec.h"
#include "report/report_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string Record(const Town& t) { return std::string(t.bytes.begin(), t.bytes.end()); }

Town MakeTown(const char* name, const char* country, double lat, double lon, double ref, std::int16_t height,
              std::int16_t summer) {
  Town t;
  SetTownName(t, name);
  SetTownCountry(t, country);
  SetTownLatitude(t, lat);
  SetTownLongitude(t, lon);
  SetTownRefLongitude(t, ref);
  SetTownHeight(t, height);
  SetTownSummerTime(t, summer);
  return t;
}

TEST(CliTownsTest, TheAtlasInNameOrderOneTownALine) {
  test::TempFolder folder;
  Town header;
  SetHeaderCount(header, 3);
  test::WriteFile(folder.path() / "DATA.MWQ",
                  Record(header) + Record(MakeTown("SYDNEY", "AUSTRALIA", -33.8667, 151.2, 150, 40, 1)) +
                      Record(MakeTown("GREENWICH", "ENGLAND", 51.0 + 32.0 / 60, 0, 0, 110, 1)) +
                      Record(MakeTown("MAKKAH", "SAUDI ARABIA", 21.4167, 39.8167, 45, 277, 0)));
  const test::CliResult r = test::RunCli({"towns", "--folder", folder.path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::SplitLines(r.out),
            (Lines{"GREENWICH        ENGLAND           51:32N     0:00     0:00   110m  summer time",
                   "MAKKAH           SAUDI ARABIA      21:25N   39:49E   45:00E   277m",
                   "SYDNEY           AUSTRALIA         33:52S  151:12E  150:00E    40m  summer time"}));
}

TEST(CliTownsTest, ANameThatStartsAnotherIsListedFirst) {
  test::TempFolder folder;
  Town header;
  SetHeaderCount(header, 2);
  test::WriteFile(folder.path() / "DATA.MWQ",
                  Record(header) + Record(MakeTown("LONDONDERRY", "IRELAND", 55, -7.3, 0, 10, 1)) +
                      Record(MakeTown("LONDON", "ENGLAND", 51.5, 0, 0, 10, 1)));
  const test::CliResult r = test::RunCli({"towns", "--folder", folder.path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const Lines lines = test::SplitLines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 17), "LONDON           ");
  EXPECT_EQ(lines[1].substr(0, 17), "LONDONDERRY      ");
}

TEST(CliTownsTest, ADamagedTownIsReportedAndTheListFails) {
  test::TempFolder folder;
  Town header;
  SetHeaderCount(header, 2);
  test::WriteFile(folder.path() / "DATA.MWQ", Record(header) + Record(MakeTown("BAD", "X", 95, 0, 0, 0, 0)) +
                                                  Record(MakeTown("GOOD", "Y", 10, 10, 15, 5, 0)));
  const test::CliResult r = test::RunCli({"towns", "--folder", folder.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the atlas entry for BAD is damaged"), std::string::npos) << r.err;
  EXPECT_EQ(test::SplitLines(r.out).size(), 1u);
}

// The lines the Qibla screen shows for the worked place, from its own test.
TEST(CliQiblaTest, TheQiblaScreensReportLines) {
  test::TempFolder folder;
  fs::copy_file(fs::path(MAWQITAR_SOURCE_DIR) / "data" / "magmodel.dat", folder.path() / "magmodel.dat");
  const std::string rule(63, '=');
  const test::CliResult r =
      test::RunCli({"qibla", "--folder", folder.path().string(), "--date", "2026-09-15"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::SplitLines(r.out), (Lines{
                                         rule,
                                         "GREENWICH    51:32N     0:00       15 September 2026",
                                         "",
                                         rule,
                                         "",
                                         "Qibla Direction (clockwise from TRUE North):  119:09",
                                         "",
                                         "Magnetic Declination on above date: +1.24 degrees  [ + 1:14 ]",
                                         "i.e. Magnetic North is 1.24 degrees EAST of True North",
                                         "Magnetic declination varies with date and location",
                                         "",
                                         "Distance to Makkah   2973 statute miles (4784 km)",
                                         "                     2583 nautical miles",
                                         rule,
                                     }));
  EXPECT_EQ(test::FolderSnapshot(folder.path()).size(), 1u) << "only the model file";
}

TEST(CliQiblaTest, AtTheKaabaThereIsNoBearing) {
  test::TempFolder folder;
  const test::CliResult r = test::RunCli({"qibla", "KAABA", "--lat", "21:25N", "--lon", "39:49E", "--date",
                                          "2026-01-01", "--folder", folder.path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // Not the working folder's file: the test binary has no installed data beside it.
  EXPECT_NE(r.out.find("Magnetic Declination on above date: MAGMODEL.DAT file not found"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("KAABA"), std::string::npos);
}

}  // namespace
}  // namespace mwq
