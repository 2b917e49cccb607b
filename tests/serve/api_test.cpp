#include "serve/api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "serve/http_answer.h"
#include "serve/query_string.h"

namespace mwq::serve {
namespace {

const std::string kFolder = std::string(MAWQITAR_SOURCE_DIR) + "/data";

// The instant the answers are asked at: 1 January 2027, 12:00 UTC.
std::chrono::sys_seconds Noon() {
  return std::chrono::sys_days{std::chrono::year{2027} / 1 / 1} + std::chrono::hours{12};
}

Answer Get(const std::string& target, DataFiles& files, std::string_view accept = "") {
  return Respond({"GET", target, accept, Noon()}, files);
}

std::string CommandLine(std::vector<std::string> words) {
  words.insert(words.begin(), "mawqitar");
  if (words[1] != "methods") {
    words.push_back("--folder");
    words.push_back(kFolder);
    words.push_back("-q");
  }
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  std::ostringstream out, err;
  const CommandLineResult result = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  EXPECT_EQ(result.status, 0) << err.str();
  return out.str();
}

struct Same {
  std::string target;
  std::vector<std::string> words;
};

TEST(ApiTest, AnswersAreTheCommandLinesBytes) {
  const std::vector<Same> cases = {
      {"/v1/day?town=London&date=2026-06-21", {"day", "London", "--date", "2026-06-21", "--format", "json"}},
      {"/v1/day?town=Kuala+Lumpur&date=2026-03-20&method=mwl",
       {"day", "Kuala Lumpur", "--date", "2026-03-20", "--method", "mwl", "--format", "json"}},
      {"/v1/day?town=Paris%2C+TX%2C+US&date=2026-07-04",
       {"day", "Paris, TX, US", "--date", "2026-07-04", "--format", "json"}},
      {"/v1/day?lat=28.61&lon=77.21&date=2026-01-05",
       {"day", "--lat", "28.61", "--lon", "77.21", "--date", "2026-01-05", "--format", "json"}},
      {"/v1/day?lat=51%3A32N&lon=0%3A07W&tz=America%2FNew_York&date=2026-11-01",
       {"day", "--lat", "51:32N", "--lon", "0:07W", "--tz", "America/New_York", "--date", "2026-11-01",
        "--format", "json"}},
      {"/v1/day?town=London&date=2026-02-18&hijri=civil&hijri_adjust=-1",
       {"day", "London", "--date", "2026-02-18", "--hijri", "civil", "--hijri-adjust", "-1", "--format",
        "json"}},
      {"/v1/"
       "day?town=London&date=2026-02-18&method=moonsighting&asr=hanafi&adjust=fajr%3D%2B2%2Cisha%3D-2&high_"
       "latitude=seventh-of-night",
       {"day", "London", "--date", "2026-02-18", "--method", "moonsighting", "--asr", "hanafi", "--adjust",
        "fajr=+2,isha=-2", "--high-latitude", "seventh-of-night", "--format", "json"}},
      {"/v1/month?town=Sydney&month=2026-12&method=isna",
       {"month", "Sydney", "--month", "2026-12", "--method", "isna", "--format", "json"}},
      {"/v1/month?town=Mecca&month=2026-02&method=umm-al-qura&format=csv",
       {"month", "Mecca", "--month", "2026-02", "--method", "umm-al-qura", "--format", "csv"}},
      {"/v1/year?town=London&year=2026", {"year", "London", "--year", "2026", "--format", "json"}},
      {"/v1/next?town=London&now=2026-02-18T20%3A00",
       {"next", "London", "--now", "2026-02-18T20:00", "--format", "json"}},
      {"/v1/qibla?town=London&date=2026-09-15",
       {"qibla", "London", "--date", "2026-09-15", "--format", "json"}},
      {"/v1/towns?search=springfield%2C+us", {"towns", "--search", "springfield, us", "--format", "json"}},
      {"/v1/methods", {"methods", "--format", "json"}},
  };
  DataFiles files(kFolder);
  for (const Same& c : cases) {
    const Answer a = Get(c.target, files);
    EXPECT_EQ(a.status, 200) << c.target << ": " << a.body;
    EXPECT_EQ(a.body, CommandLine(c.words)) << c.target;
  }
}

TEST(ApiTest, TheSettingsFileFillsWhatARequestLeavesOut) {
  DataFiles files(kFolder);
  files.settings.values = {{"town", "Makkah"}, {"method", "umm-al-qura"}, {"asr", "hanafi"}};
  const Answer kept = Get("/v1/day?date=2026-02-18", files);
  EXPECT_EQ(kept.body, CommandLine({"day", "Makkah", "--date", "2026-02-18", "--method", "umm-al-qura",
                                    "--asr", "hanafi", "--format", "json"}));
  // What a request names stays its own.
  const Answer asked = Get("/v1/day?town=London&date=2026-02-18&method=mwl", files);
  EXPECT_EQ(asked.body, CommandLine({"day", "London", "--date", "2026-02-18", "--method", "mwl", "--asr",
                                     "hanafi", "--format", "json"}));
  const Answer position = Get("/v1/day?lat=51.5&lon=0&tz=Europe%2FLondon&date=2026-02-18", files);
  EXPECT_EQ(nlohmann::json::parse(position.body)["place"]["latitude"], 51.5) << position.body;
}

TEST(ApiTest, CsvByAcceptAndCacheByDate) {
  DataFiles files(kFolder);
  const Answer csv = Get("/v1/day?town=London&date=2026-06-21", files, "text/csv");
  EXPECT_TRUE(csv.contentType.starts_with("text/csv"));
  EXPECT_EQ(csv.body, CommandLine({"day", "London", "--date", "2026-06-21", "--format", "csv"}));
  EXPECT_EQ(csv.cacheControl, "public, max-age=604800");
  // Today's answer lasts to London's midnight: 12 hours after noon UTC in winter.
  const Answer today = Get("/v1/day?town=London", files);
  EXPECT_EQ(today.cacheControl, "public, max-age=43200");
  EXPECT_EQ(nlohmann::json::parse(today.body)["days"][0]["date"], "2027-01-01");
  // Auckland (+13:00) is already on 2 January, 23 hours before its midnight.
  const Answer auckland = Get("/v1/day?town=Auckland&date=today", files);
  EXPECT_EQ(nlohmann::json::parse(auckland.body)["days"][0]["date"], "2027-01-02");
  EXPECT_EQ(auckland.cacheControl, "public, max-age=82800");
}

TEST(ApiTest, ErrorsAreProblemDocuments) {
  struct Case {
    std::string target;
    int status;
    std::string parameter;
    std::string detailPart;
  };
  const std::vector<Case> cases = {
      {"/v1/day?lat=95&lon=0", 400, "lat", "beyond +-90"},
      {"/v1/day?town=London&date=2026-02-30", 400, "date", "not a day of that month"},
      {"/v1/day?town=London&date=2400-01-01", 400, "date", "outside 1900-2300"},
      {"/v1/day?town=London&method=nope", 400, "method", ""},
      {"/v1/day?town=London&high_latitude=none", 400, "high_latitude", "named method"},
      {"/v1/day?town=London&hijri_adjust=3", 400, "hijri_adjust", ""},
      {"/v1/day?town=London&hijri=lunar", 400, "hijri", ""},
      {"/v1/day?town=London&tz=Mars%2FOlympus", 400, "tz", ""},
      {"/v1/day?town=London&colour=red", 400, "colour", "unknown parameter"},
      {"/v1/day?town=London&town=Paris", 400, "town", "more than once"},
      {"/v1/day?town=%zz", 400, "town", "hexadecimal"},
      {"/v1/day?town=%C0%AF", 400, "town", "UTF-8"},
      {"/v1/month?town=London&month=2026-13", 400, "month", "no month 13"},
      {"/v1/hijri?hijri=1448-13-01", 400, "hijri", "month 1-12"},
      {"/v1/day?town=Xqzzyville", 404, "town", "neither the atlas nor"},
      {"/v1/nothing", 404, "", "no such route"},
  };
  DataFiles files(kFolder);
  for (const Case& c : cases) {
    const Answer a = Get(c.target, files);
    EXPECT_EQ(a.status, c.status) << c.target << ": " << a.body;
    EXPECT_EQ(a.contentType, "application/problem+json") << c.target;
    const auto doc = nlohmann::json::parse(a.body);
    EXPECT_EQ(doc["status"], c.status);
    EXPECT_EQ(doc.value("parameter", ""), c.parameter) << c.target;
    EXPECT_NE(doc["detail"].get<std::string>().find(c.detailPart), std::string::npos) << doc.dump();
  }
  const Answer post = Respond({"POST", "/v1/day", "", Noon()}, files);
  EXPECT_EQ(post.status, 405);
  ASSERT_EQ(post.headers.size(), 1u);
  EXPECT_EQ(post.headers[0].second, "GET, HEAD");
}

TEST(ApiTest, HijriBothWays) {
  DataFiles files(kFolder);
  for (const char* calendar : {"umm-al-qura", "civil"}) {
    for (const char* date : {"2026-02-18", "2027-01-01", "2030-12-31"}) {
      const auto there = nlohmann::json::parse(
          Get(std::string("/v1/hijri?calendar=") + calendar + "&date=" + date, files).body);
      char hijri[16];
      std::snprintf(hijri, sizeof hijri, "%04d-%02d-%02d", there["hijri_year"].get<int>(),
                    there["hijri_month"].get<int>(), there["hijri_day"].get<int>());
      const auto back = nlohmann::json::parse(
          Get(std::string("/v1/hijri?calendar=") + calendar + "&hijri=" + hijri, files).body);
      EXPECT_EQ(back["date"], date) << calendar << " " << hijri;
    }
  }
  // 1 Ramadan 1447 in Umm al-Qura, as the command line's month shows it.
  EXPECT_EQ(nlohmann::json::parse(Get("/v1/hijri?hijri=1447-09-01", files).body)["date"], "2026-02-18");
}

TEST(HttpAnswerTest, TagsMatchAndGzip) {
  const std::string tag = EntityTag("abc", "");
  EXPECT_NE(tag, EntityTag("abd", ""));
  EXPECT_NE(tag, EntityTag("abc", "gzip"));
  EXPECT_TRUE(NoneMatchHits("\"x\", " + tag, tag));
  EXPECT_TRUE(NoneMatchHits("W/" + tag, tag));
  EXPECT_TRUE(NoneMatchHits("*", tag));
  EXPECT_FALSE(NoneMatchHits("\"x\"", tag));
  EXPECT_TRUE(TakesGzip("deflate, gzip;q=0.5"));
  EXPECT_FALSE(TakesGzip("gzip;q=0"));
  EXPECT_FALSE(TakesGzip("br"));
  const std::string gz = Gzipped(std::string(1000, 'a'));
  ASSERT_GE(gz.size(), 10u);
  EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(gz[1]), 0x8b);
  EXPECT_LT(gz.size(), 100u);
}

}  // namespace
}  // namespace mwq::serve
