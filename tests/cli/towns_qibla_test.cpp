#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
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

// The same atlas for scripts: degrees to 6 decimals in both, booleans as
// each format has them; a comma in a name is quoted in CSV.
TEST(CliTownsTest, CsvAndJsonGiveTheSameValues) {
  test::TempFolder folder;
  Town header;
  SetHeaderCount(header, 2);
  test::WriteFile(folder.path() / "DATA.MWQ",
                  Record(header) + Record(MakeTown("GREENWICH", "ENGLAND", 51.0 + 32.0 / 60, 0, 0, 110, 1)) +
                      Record(MakeTown("SYDNEY", "NSW, AUSTRALIA", -33.8667, 151.2, 150, 40, 0)));
  const test::CliResult csv = test::RunCli({"towns", "--folder", folder.path().string(), "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "name,country,latitude,longitude,ref_longitude,height_m,summer_time\r\n"
            "GREENWICH,ENGLAND,51.533333,0.000000,0.000000,110,1\r\n"
            "SYDNEY,\"NSW, AUSTRALIA\",-33.866700,151.200000,150.000000,40,0\r\n");
  const test::CliResult json =
      test::RunCli({"towns", "--folder", folder.path().string(), "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"latitude\": 51.533333,"), std::string::npos) << json.out;
  const nlohmann::json towns = nlohmann::json::parse(json.out)["towns"];
  ASSERT_EQ(towns.size(), 2u);
  EXPECT_EQ(towns[0]["name"], "GREENWICH");
  EXPECT_EQ(towns[0]["summer_time"], true);
  EXPECT_EQ(towns[1]["country"], "NSW, AUSTRALIA");
  EXPECT_EQ(towns[1]["latitude"], -33.8667);
  EXPECT_EQ(towns[1]["summer_time"], false);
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

// 51:32N is 51.5333... degrees: every CSV and JSON output gives it as 51.533333.
TEST(CliNumbersTest, APlaceHasOneNumberFormInEveryFormat) {
  test::TempFolder folder;
  const std::vector<std::string> place = {"--lat", "51:32N", "--lon",    "0:07W",
                                          "--ref", "0",      "--folder", folder.path().string()};
  auto run = [&place](std::vector<std::string> args) {
    args.insert(args.end(), place.begin(), place.end());
    const test::CliResult r = test::RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  for (const char* command : {"day", "month", "year"}) {
    const std::string json = run({command, "--format", "json"});
    EXPECT_NE(json.find("\"latitude\": 51.533333,"), std::string::npos) << command << json.substr(0, 300);
    EXPECT_NE(json.find("\"longitude\": -0.116667,"), std::string::npos) << command;
    EXPECT_NE(json.find("\"fajr_angle\": 18.0,"), std::string::npos) << command;
    EXPECT_NE(run({command, "--format", "csv"}).find(",51.533333,-0.116667,0.000000,0,0,18.00,18.00,"),
              std::string::npos)
        << command;
  }
  EXPECT_NE(run({"qibla", "--format", "json"}).find("\"latitude\": 51.533333,"), std::string::npos);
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

// Where every direction leads to Makkah the report and the JSON give no
// bearing and say why; the distance stays. Two minutes from the antipode
// the bearing is back (one minute is within the tolerance used at Makkah).
TEST(CliQiblaTest, EveryDirectionAtThePolesAndTheAntipode) {
  struct Case {
    const char *what, *lat, *lon;
    const char* reason;  // nullptr: a bearing
    const char* reasonLine;
  };
  const Case cases[] = {
      {"north pole", "90N", "0", "north-pole",
       "At the North Pole every direction is south, and each leads to Makkah."},
      {"south pole", "90S", "120E", "south-pole",
       "At the South Pole every direction is north, and each leads to Makkah."},
      {"antipode", "-21.4211111", "-140.17525", "antipode",
       "Here, at Makkah's antipode, every direction leads to Makkah."},
      {"one minute from it", "-21.4044444", "-140.17525", "antipode",
       "Here, at Makkah's antipode, every direction leads to Makkah."},
      {"two minutes from it", "-21.3877778", "-140.17525", nullptr, nullptr},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> place = {"--lat",  c.lat,        "--lon",    c.lon,
                                            "--date", "2026-09-15", "--folder", folder.path().string()};
    std::vector<std::string> text = {"qibla"}, json = {"qibla", "--format", "json"};
    text.insert(text.end(), place.begin(), place.end());
    json.insert(json.end(), place.begin(), place.end());
    const test::CliResult t = test::RunCli(text);
    ASSERT_EQ(t.status, 0) << t.err;
    const Lines lines = test::SplitLines(t.out);
    ASSERT_GT(lines.size(), 7u);
    const test::CliResult j = test::RunCli(json);
    ASSERT_EQ(j.status, 0) << j.err;
    const nlohmann::json doc = nlohmann::json::parse(j.out);
    EXPECT_GT(doc["distance"]["km"].get<int>(), 7000);
    EXPECT_NE(t.out.find("Distance to Makkah"), std::string::npos);
    if (c.reason) {
      EXPECT_EQ(lines[5], "Qibla Direction (clockwise from TRUE North):  every direction");
      EXPECT_EQ(lines[6], c.reasonLine);
      EXPECT_TRUE(doc["bearing"].is_null());
      EXPECT_EQ(doc["no_bearing_reason"], c.reason);
    } else {
      EXPECT_EQ(lines[5].substr(0, 46), "Qibla Direction (clockwise from TRUE North):  ");
      EXPECT_NE(lines[5].find(':', 46), std::string::npos) << lines[5];
      EXPECT_TRUE(doc["bearing"].is_number());
      EXPECT_EQ(doc["bearing_text"], lines[5].substr(46));
      EXPECT_TRUE(doc["no_bearing_reason"].is_null());
    }
  }
}

// The JSON carries what the report shows, and says when the model is missing.
TEST(CliQiblaTest, JsonHoldsTheReportsValues) {
  test::TempFolder folder;
  fs::copy_file(fs::path(MAWQITAR_SOURCE_DIR) / "data" / "magmodel.dat", folder.path() / "magmodel.dat");
  const test::CliResult r =
      test::RunCli({"qibla", "--format", "json", "--folder", folder.path().string(), "--date", "2026-09-15"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["place"]["name"], "GREENWICH");
  EXPECT_EQ(doc["date"], "2026-09-15");
  EXPECT_EQ(doc["bearing_text"], "119:09");
  EXPECT_NEAR(doc["bearing"].get<double>(), 119.1556, 0.0001);
  EXPECT_EQ(doc["distance"]["km"], 4784);
  EXPECT_EQ(doc["distance"]["statute_miles"], 2973);
  EXPECT_EQ(doc["distance"]["nautical_miles"], 2583);
  EXPECT_NEAR(doc["declination"]["degrees"].get<double>(), 1.24, 0.005);
  EXPECT_EQ(doc["declination"]["state"], "shown");

  const test::CliResult kaaba = test::RunCli({"qibla", "--format", "json", "--lat", "21:25N", "--lon",
                                              "39:49E", "--folder", test::TempFolder().path().string()});
  ASSERT_EQ(kaaba.status, 0) << kaaba.err;
  const nlohmann::json k = nlohmann::json::parse(kaaba.out);
  EXPECT_EQ(k["no_bearing_reason"], "makkah");
  EXPECT_EQ(k["declination"]["state"], "model-missing");
  EXPECT_TRUE(k["declination"]["degrees"].is_null());

  const test::CliResult bad = test::RunCli({"qibla", "--format", "csv", "--folder", folder.path().string()});
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(bad.out.empty());
}

}  // namespace
}  // namespace mwq
