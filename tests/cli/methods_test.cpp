// The calculation methods on the command line: the options and their
// refusals, the methods list, and the published figures through the copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "conventions/method.h"
#include "support/rig.h"

namespace mwq {
namespace {

using Args = std::vector<std::string>;

int Minutes(const std::string& hhmm) {
  return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
}

nlohmann::json JsonRun(Args args, const test::TempFolder& folder) {
  args.insert(args.end(), {"--format", "json", "--folder", folder.path().string()});
  const test::CliResult r = test::RunCli(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

const Args kMakkah = {"MAKKAH", "--lat", "21.427009", "--lon", "39.828685", "--ref", "45"};
const Args kLondon = {"LONDON", "--lat", "51.507194", "--lon", "-0.116711", "--ref", "0", "--summer", "yes"};

Args Joined(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(CliMethodsTest, BadConventionsAreStatusTwoAndWriteNothing) {
  test::TempFolder folder;
  const std::string png = (folder.path() / "out.png").string();
  const struct {
    Args args;
    std::string message;  // a part of what standard error says
  } kCases[] = {
      {{"day", "--method", "bogus"}, "--method: unknown method \"bogus\" (classic, mwl,"},
      {{"month", "--method", "mwl", "--asr", "shafi"}, "--asr: unknown Asr school \"shafi\""},
      {{"year", "--method", "mwl", "--high-latitude", "polar"},
       "--high-latitude: unknown high-latitude rule"},
      {{"day", "--high-latitude", "none"}, "applies to a named --method"},
      {{"day", "--method", "mwl", "--high-latitude", "nearest-latitude=61"},
       "--high-latitude: nearest-latitude=61: the latitude must be 30 to 60 degrees"},
      {{"day", "--method", "mwl", "--high-latitude", "nearest-latitude=-45"}, "must be 30 to 60 degrees"},
      {{"day", "--method", "mwl", "--high-latitude", "nearest-latitude="}, "must be 30 to 60 degrees"},
      {{"day", "--method", "mwl", "--high-latitude", "nearest-day=50"},
       "only nearest-latitude takes a value"},
      {{"day", "--method", "mwl", "--imsak", "61"}, "--imsak: \"61\" is not a whole number 0-60"},
      {{"day", "--method", "mwl", "--imsak", "-1"}, "is not a whole number 0-60"},
      {{"day", "--method", "mwl", "--imsak", "ten"}, "is not a whole number 0-60"},
      {{"day", "--imsak", "10"}, "--imsak: it applies to a named --method"},
      {{"day", "--method", "isna", "--adjust", "fajr=+61"},
       "--adjust: adjustment of fajr: \"+61\" is too large: an adjustment is -60 to 60"},
      {{"day", "--adjust", "isha=-61"}, "is too large: an adjustment is -60 to 60 minutes"},
      {{"day", "--adjust", "fajr=2x"}, "is not a whole number of minutes"},
      {{"day", "--adjust", "noon=1"}, "unknown prayer \"noon\""},
      {{"day", "--adjust", "fajr=1,fajr=2"}, "fajr is adjusted twice"},
      {{"day", "--adjust", "fajr"}, "is not name=minutes"},
      {{"day", "--method", "mwl", "--fajr-angle", "0.4"}, "--fajr-angle: \"0.4\" is not a number 0.5-30"},
      {{"day", "--method", "mwl", "--isha-angle", "30.5"}, "--isha-angle: \"30.5\" is not a number 0.5-30"},
      {{"day", "--fajr-angle", "25"}, "--fajr-angle: \"25\" is not a number 10-20"},
      {{"graph", "--method", "bogus", "--png", png}, "unknown method"},
      {{"qibla", "--method", "mwl"}, "--method"},
      {{"--method", "mwl", "day"}, "go after the subcommand's name"},
      {{"--method", "bogus"}, "--method: unknown method"},
      {{"--adjust", "isha=+90"}, "is too large: an adjustment is -60 to 60 minutes"},
  };
  for (const auto& c : kCases) {
    Args args = c.args;
    if (args.front() != "--method" && args.front() != "--adjust")
      args.insert(args.end(), {"--folder", folder.path().string()});
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const test::CliResult r = test::RunCli(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_FALSE(r.fullScreen.has_value());
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(test::FolderSnapshot(folder.path()).empty()) << "nothing written";
  }
}

TEST(CliMethodsTest, TheFullScreenProgramGetsTheConventionOfItsSession) {
  const test::CliResult plain = test::RunCli({});
  ASSERT_TRUE(plain.fullScreen) << plain.err;
  EXPECT_EQ(plain.conventions.method, nullptr);
  EXPECT_FALSE(plain.conventions.asr);

  const test::CliResult r =
      test::RunCli({"--graphics", "none", "--method", "umm-al-qura", "--asr", "hanafi", "--high-latitude",
                    "seventh-of-night", "--adjust", "isha=+5,fajr=-2", "--imsak", "15"});
  ASSERT_TRUE(r.fullScreen) << r.err;
  EXPECT_EQ(*r.fullScreen, GraphicsMode::kNone);
  ASSERT_NE(r.conventions.method, nullptr);
  EXPECT_EQ(r.conventions.method->name, "umm-al-qura");
  EXPECT_EQ(r.conventions.asr, conventions::AsrSchool::kHanafi);
  EXPECT_EQ(r.conventions.highLatitude, conventions::HighLatitudeRule::kSeventhOfNight);
  EXPECT_EQ(r.conventions.adjustments, (conventions::MinuteAdjustments{-2, 0, 0, 0, 0, 5}));
  EXPECT_EQ(r.conventions.imsakMinutes, 15);

  const test::CliResult polar =
      test::RunCli({"--graphics", "none", "--method", "mwl", "--high-latitude", "nearest-latitude=48.5"});
  ASSERT_TRUE(polar.fullScreen) << polar.err;
  EXPECT_EQ(polar.conventions.polar, conventions::PolarRule::kNearestLatitude);
  EXPECT_EQ(polar.conventions.highLatitude, conventions::HighLatitudeRule::kNone);
  EXPECT_EQ(polar.conventions.nearestLatitude, 48.5);
  EXPECT_EQ(polar.conventions.imsakMinutes, conventions::kDefaultImsakMinutes);
}

// Tromso at the summer solstice: with the method alone its four twilight and
// sun times are empty; either polar rule gives all six.
TEST(CliMethodsTest, PolarRulesGiveSixTimesAtTheMidnightSun) {
  test::TempFolder folder;
  const Args tromso = {"TROMSO", "--lat", "69.65", "--lon", "18.96", "--tz", "Europe/Oslo"};
  const char* names[] = {"fajr", "sunrise", "zawal", "asr", "maghrib", "isha"};
  for (const char* rule : {"none", "nearest-day", "nearest-latitude", "nearest-latitude=48.5"}) {
    SCOPED_TRACE(rule);
    const nlohmann::json doc = JsonRun(
        Joined({"day", "--date", "2027-06-21", "--method", "mwl", "--high-latitude", rule}, tromso), folder);
    ASSERT_EQ(doc["days"].size(), 1u);
    int given = 0;
    for (const char* name : names) given += doc["days"][0][name].is_string() ? 1 : 0;
    EXPECT_EQ(given, std::string(rule) == "none" ? 2 : 6) << doc["days"][0].dump();
  }
}

TEST(CliMethodsTest, MethodsListsEveryMethodWithItsParameters) {
  const test::CliResult text = test::RunCli({"methods"});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = test::SplitLines(text.out);
  const auto methods = conventions::Methods();
  ASSERT_EQ(lines.size(), 2 * methods.size());
  for (std::size_t i = 0; i < methods.size(); ++i) {
    EXPECT_EQ(test::Words(lines[2 * i]).front(), methods[i].name);
    EXPECT_NE(lines[2 * i + 1].find(methods[i].source), std::string::npos) << lines[2 * i + 1];
  }
  for (const char* line : {
           "umm-al-qura   Fajr 18.5 deg, Isha 90 min after Maghrib (120 in Ramadan)",
           "dubai         Fajr 18.2 deg, Isha 18.2 deg; sunrise -3, dhuhr +3, asr +3, maghrib +3 min",
           "singapore     Fajr 20 deg, Isha 18 deg; dhuhr +1 min; times rounded up",
           "tehran        Fajr 17.7 deg, Isha 14 deg, Maghrib 4.5 deg",
           "qatar         Fajr 18 deg, Isha 90 min after Maghrib",
           "morocco       Fajr 19 deg, Isha 17 deg; sunrise -4, dhuhr +5, maghrib +5 min",
       }) {
    EXPECT_NE(text.out.find(std::string(line) + "\n"), std::string::npos) << line;
  }

  const test::CliResult json = test::RunCli({"methods", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json list = nlohmann::json::parse(json.out);
  ASSERT_EQ(list.size(), methods.size());
  EXPECT_EQ(list[0]["name"], "classic");
  EXPECT_FALSE(list[0].contains("fajr_angle"));
  for (const auto& m : list) {
    if (m["name"] == "mwl") {
      EXPECT_EQ(m["fajr_angle"], 18.0);
      EXPECT_EQ(m["isha_angle"], 17.0);
      EXPECT_TRUE(m["isha_minutes"].is_null());
    }
    if (m["name"] == "qatar") {
      EXPECT_TRUE(m["isha_angle"].is_null());
      EXPECT_EQ(m["isha_minutes"], 90);
    }
    if (m["name"] == "turkey") {
      EXPECT_EQ(m["adjustments"]["maghrib"], 7);
    }
  }
}

// adhan's published test tables (Makkah-UmmAlQura.json and
// London-MoonsightingCommittee.json, their "times"), the same figures the
// conventions' own tests hold, here through the whole command: each time
// within a minute, London's on British clock time by --summer, its Asr the
// Hanafi one named by --asr.
TEST(CliMethodsTest, DaysGiveThePublishedFigures) {
  const struct {
    Args place;
    const char* method;
    const char* asr;
    const char* date;
    const char* times;  // fajr sunrise dhuhr asr maghrib isha
  } kRows[] = {
      {kMakkah, "umm-al-qura", "standard", "2016-01-05", "05:38 07:00 12:26 15:31 17:52 19:22"},
      {kMakkah, "umm-al-qura", "standard", "2016-04-03", "04:55 06:12 12:24 15:49 18:36 20:06"},
      {kMakkah, "umm-al-qura", "standard", "2016-08-02", "04:31 05:54 12:27 15:46 18:59 20:29"},
      {kMakkah, "umm-al-qura", "standard", "2016-12-04", "05:23 06:44 12:11 15:17 17:38 19:08"},
      {kLondon, "moonsighting", "hanafi", "2016-01-01", "06:25 08:06 12:09 14:15 16:05 17:38"},
      {kLondon, "moonsighting", "hanafi", "2016-06-01", "02:55 04:49 13:03 18:31 21:12 22:23"},
      {kLondon, "moonsighting", "hanafi", "2016-10-01", "05:28 07:02 12:55 16:42 18:40 19:57"},
      {kLondon, "moonsighting", "hanafi", "2016-11-01", "05:18 06:55 11:49 14:43 16:36 18:00"},
  };
  test::TempFolder folder;
  for (const auto& row : kRows) {
    SCOPED_TRACE(std::string(row.method) + " " + row.date);
    const nlohmann::json doc = JsonRun(
        Joined({"day", "--date", row.date, "--method", row.method, "--asr", row.asr}, row.place), folder);
    ASSERT_EQ(doc["days"].size(), 1u);
    const nlohmann::json& day = doc["days"][0];
    const std::vector<std::string> want = test::Words(row.times);
    const char* names[] = {"fajr", "sunrise", "zawal", "asr", "maghrib", "isha"};
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_LE(std::abs(Minutes(day[names[i]]) - Minutes(want[i])), 1)
          << names[i] << " " << day[names[i]] << " published " << want[i];
    }
    EXPECT_EQ(doc["settings"]["method"], row.method);
    EXPECT_EQ(doc["settings"]["asr"], row.asr);
  }
}

// The month of Makkah by Umm al-Qura: the published 4 June, and Isha 90
// minutes after Maghrib until Ramadan begins on the 6th, 120 from then on.
TEST(CliMethodsTest, MakkahsMonthByUmmAlQura) {
  test::TempFolder folder;
  const test::CliResult csv = test::RunCli(Joined({"month", "--month", "2016-06", "--method", "umm-al-qura",
                                                   "--format", "csv", "--folder", folder.path().string()},
                                                  kMakkah));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = test::SplitLines(csv.out);
  ASSERT_EQ(rows.size(), 31u);
  const std::vector<std::string> header = test::CsvCells(rows[0]);
  ASSERT_NE(std::find(header.begin(), header.end(), "asr"), header.end());
  for (std::size_t d = 1; d <= 30; ++d) {
    const std::vector<std::string> cells = test::CsvCells(rows[d]);
    std::map<std::string, std::string> cell;
    for (std::size_t i = 0; i < header.size(); ++i) cell[header[i]] = cells.at(i);
    EXPECT_EQ(Minutes(cell["isha"]) - Minutes(cell["maghrib"]), d < 6 ? 90 : 120) << "day " << d;
    EXPECT_EQ(cell["asr"], cell["asr1"]);
    EXPECT_EQ(cell["method"], "umm-al-qura");
    EXPECT_EQ(cell["isha_angle"], "");
    EXPECT_EQ(cell["fajr_angle"], "18.50");
    if (d == 4) {
      const std::vector<std::string> want = test::Words("04:11 05:38 12:19 15:36 19:01 20:31");
      const char* names[] = {"fajr", "sunrise", "zawal", "asr", "maghrib", "isha"};
      for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_LE(std::abs(Minutes(cell[names[i]]) - Minutes(want[i])), 1) << names[i];
    }
  }
}

// Classic named or not is the same run; --asr only chooses the asr field.
TEST(CliMethodsTest, ClassicIsTheDefaultAndAsrChoosesTheAsrField) {
  test::TempFolder folder;
  const std::string f = folder.path().string();
  for (const char* format : {"text", "csv", "json"}) {
    const test::CliResult plain =
        test::RunCli({"month", "--month", "2026-03", "--format", format, "--folder", f});
    const test::CliResult named = test::RunCli(
        {"month", "--month", "2026-03", "--format", format, "--folder", f, "--method", "classic"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(named.out, plain.out) << format;
  }
  const nlohmann::json standard = JsonRun({"day", "--date", "2026-03-01"}, folder);
  const nlohmann::json hanafi = JsonRun({"day", "--date", "2026-03-01", "--asr", "hanafi"}, folder);
  EXPECT_EQ(standard["settings"]["method"], "classic");
  EXPECT_EQ(standard["days"][0]["asr"], standard["days"][0]["asr1"]);
  EXPECT_EQ(hanafi["days"][0]["asr"], standard["days"][0]["asr2"]);
  EXPECT_EQ(hanafi["days"][0]["asr1"], standard["days"][0]["asr1"]);
  EXPECT_EQ(hanafi["settings"]["asr"], "hanafi");
}

// The user's minutes go on after the method's own, each time by its own
// amount; classic takes them too.
TEST(CliMethodsTest, AdjustmentsMoveEachTimeByTheirMinutes) {
  test::TempFolder folder;
  const Args adjust = {"--adjust", "fajr=+2,sunrise=-1,dhuhr=+1,asr=0,maghrib=+3,isha=-2"};
  const struct {
    const char* name;
    int minutes;
  } kMoves[] = {{"fajr", 2}, {"sunrise", -1}, {"zawal", 1}, {"asr1", 0},
                {"asr2", 0}, {"maghrib", 3},  {"isha", -2}};
  for (const char* method : {"dubai", "classic"}) {
    SCOPED_TRACE(method);
    const Args run = Joined({"day", "--date", "2024-03-10", "--method", method}, kMakkah);
    const nlohmann::json plain = JsonRun(run, folder);
    const nlohmann::json moved = JsonRun(Joined(run, adjust), folder);
    for (const auto& m : kMoves) {
      EXPECT_EQ(Minutes(moved["days"][0][m.name]) - Minutes(plain["days"][0][m.name]), m.minutes) << m.name;
    }
    EXPECT_EQ(moved["settings"]["adjustments"]["maghrib"], 3);
  }
}

// With a method any angle of 0.5-30 degrees replaces the method's.
TEST(CliMethodsTest, AnglesTypedWithAMethodReplaceItsOwn) {
  test::TempFolder folder;
  const Args run = Joined({"day", "--date", "2024-03-10", "--method", "umm-al-qura"}, kMakkah);
  const nlohmann::json own = JsonRun(run, folder);
  const nlohmann::json typed = JsonRun(Joined(run, {"--fajr-angle", "25", "--isha-angle", "0.5"}), folder);
  EXPECT_EQ(typed["settings"]["fajr_angle"], 25.0);
  EXPECT_EQ(typed["settings"]["isha_angle"], 0.5);
  EXPECT_LT(Minutes(typed["days"][0]["fajr"]), Minutes(own["days"][0]["fajr"]) - 20);
  // Isha at 0.5 degrees comes minutes after sunset, not 90.
  EXPECT_LT(Minutes(typed["days"][0]["isha"]) - Minutes(typed["days"][0]["maghrib"]), 10);
  EXPECT_EQ(typed["days"][0]["sunrise"], own["days"][0]["sunrise"]);
}

// The text copy says how its times were reckoned.
TEST(CliMethodsTest, TheCopyNamesTheMethodAndItsTwilight) {
  test::TempFolder folder;
  const test::CliResult day = test::RunCli(
      Joined({"day", "--date", "2016-06-04", "--method", "umm-al-qura", "--folder", folder.path().string()},
             kMakkah));
  ASSERT_EQ(day.status, 0) << day.err;
  EXPECT_NE(day.out.find("\nReference longitude 45:00E     Fajr/Isha: 18.50 deg / 90 min (120 in Ramadan)\n"),
            std::string::npos)
      << day.out;
  EXPECT_NE(day.out.find("\nData from  Mawqitar, method umm-al-qura Version"), std::string::npos) << day.out;
  const test::CliResult month = test::RunCli(Joined({"month", "--month", "2016-06", "--method", "mwl",
                                                     "--asr", "hanafi", "--folder", folder.path().string()},
                                                    kMakkah));
  EXPECT_NE(month.out.find("     Fajr: 18.00 deg, Isha: 17.00 deg\n"), std::string::npos) << month.out;
  EXPECT_NE(month.out.find("     Data from  Mawqitar, method mwl, hanafi Asr Version"), std::string::npos)
      << month.out;
}

}  // namespace
}  // namespace mwq
