#include "serve/answer_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runs/atlas_table.h"
#include "runs/settings_read.h"
#include "serve/http_answer.h"

namespace mwq::serve {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(MAWQITAR_SOURCE_DIR) / "data";

std::chrono::sys_seconds Noon() {
  return std::chrono::sys_days{std::chrono::year{2027} / 1 / 1} + std::chrono::hours{12};
}

// Only answers that cannot change with the day are kept: a date given
// whole, not today's or one counted from it.
TEST(AnswerCacheTest, OnlyFixedAnswersAreKept) {
  struct Case {
    const char* target;
    bool keeps;
  };
  const Case cases[] = {
      {"/v1/day?town=London&date=2026-06-21", true},
      {"/v1/month?town=London&month=2026-06&format=csv", true},
      {"/v1/year?town=Mecca&year=2027", true},
      {"/v1/day?town=London", false},
      {"/v1/day?town=London&date=today", false},
      {"/v1/day?town=London&date=tomorrow", false},
      {"/v1/month?town=London", false},
      {"/v1/next?town=London", false},
      {"/v1/next?town=London&now=2026-02-18T20%3A00", false},
      {"/v1/calendar.ics?town=London", false},
      {"/v1/qibla?town=London", false},
      {"/v1/towns?search=springfield", true},
      {"/v1/methods", true},
      {"/v1/day?town=Xqzzyville&date=2026-06-21", false},
  };
  DataFiles files(kFolder);
  for (const Case& c : cases) {
    const Answer a = Respond({"GET", c.target, "", Noon()}, files);
    EXPECT_EQ(a.keeps, c.keeps) << c.target << ": " << a.status;
  }
  EXPECT_EQ(Respond({"GET", "/v1/day?town=Mecca&date=2027-01-10", "", Noon()}, files).zone, "Asia/Riyadh");
}

TEST(AnswerCacheTest, KeysOfTheSameRequestMatch) {
  const auto key = [](const char* target, const char* accept = "") {
    return CacheKey({"GET", target, accept, Noon()});
  };
  EXPECT_EQ(key("/v1/day?town=Mecca&date=2027-01-10"), key("/v1/day?date=2027-01-10&town=Mecca"));
  EXPECT_EQ(CacheKey({"GET", "/v1/methods", "", Noon()}), CacheKey({"HEAD", "/v1/methods", "", Noon()}));
  EXPECT_NE(key("/v1/day?town=Mecca&date=2027-01-10"), key("/v1/day?town=Mecca&date=2027-01-11"));
  EXPECT_NE(key("/v1/day?town=Mecca"), key("/v1/month?town=Mecca"));
  EXPECT_NE(key("/v1/day?town=Mecca", "text/csv"), key("/v1/day?town=Mecca"));
  EXPECT_NE(key("/v1/day?town=a&b=c"), key("/v1/day?town=a%26b%3Dc"));
}

std::shared_ptr<ReadyAnswer> AnswerOf(std::string body) {
  Answer a;
  a.body = std::move(body);
  a.keeps = true;
  return std::make_shared<ReadyAnswer>(std::move(a));
}

class CacheFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mawqitar-cache-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  void Write(const char* name, const std::string& bytes) { std::ofstream(folder_ / name) << bytes; }
  fs::path folder_;
};

// A data file saved anew, appearing or going makes the kept answers
// answers of other files: they are made again.
TEST_F(CacheFolder, AChangedDataFileDropsTheKeptAnswers) {
  AnswerCache cache(folder_, 1 << 20, std::chrono::milliseconds(0));
  const auto keep = [&](const std::string& key, const std::string& zoneFile = "") {
    DataStamp stamp = cache.Stamp({});
    if (!zoneFile.empty()) Mark(stamp, zoneFile);
    cache.Keep(key, AnswerOf("answer of " + key), std::move(stamp), zoneFile);
  };
  keep("a");
  ASSERT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(cache.Find("a")->answer.body, "answer of a");
  EXPECT_EQ(cache.Find("b"), nullptr);
  Write(kSettingsFileName, "settings");  // appears
  EXPECT_EQ(cache.Find("a"), nullptr);
  keep("a");
  ASSERT_NE(cache.Find("a"), nullptr);
  Write(kSettingsFileName, "settings, longer");  // saved anew
  EXPECT_EQ(cache.Find("a"), nullptr);
  keep("a");
  Write(kAtlasFileName, "atlas");
  EXPECT_EQ(cache.Find("a"), nullptr);
  keep("a");
  fs::remove(folder_ / kSettingsFileName);  // goes
  EXPECT_EQ(cache.Find("a"), nullptr);
  // The zone's own file counts for the answers made on it.
  const std::string zone = (folder_ / "Zone").string();
  Write("Zone", "TZif");
  keep("on the zone", zone);
  keep("without it");
  ASSERT_NE(cache.Find("on the zone"), nullptr);
  Write("Zone", "TZif, another");
  EXPECT_EQ(cache.Find("on the zone"), nullptr);
  EXPECT_NE(cache.Find("without it"), nullptr);
}

// Looked at again once the last look is older than the time given: a file
// saved anew is seen by then.
TEST_F(CacheFolder, AChangeIsSeenWithinTheRecheckTime) {
  AnswerCache cache(folder_, 1 << 20, std::chrono::milliseconds(50));
  cache.Keep("a", AnswerOf("a"), cache.Stamp({}), "");
  ASSERT_NE(cache.Find("a"), nullptr);
  Write(kSettingsFileName, "settings");
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(cache.Find("a"), nullptr);
}

// Kept within its bytes, the least recently used answer dropped first; one
// too large for it is not kept at all.
TEST_F(CacheFolder, TheBudgetDropsTheLeastRecentlyUsed) {
  AnswerCache cache(folder_, 10000, std::chrono::milliseconds(0));
  const auto keep = [&](const std::string& key, std::size_t size) {
    cache.Keep(key, AnswerOf(std::string(size, 'x')), cache.Stamp({}), "");
  };
  keep("a", 2000);
  keep("b", 2000);
  keep("c", 2000);
  ASSERT_NE(cache.Find("a"), nullptr);  // now the most recent
  keep("d", 2000);
  EXPECT_LE(cache.bytes(), 10000u);
  EXPECT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_NE(cache.Find("c"), nullptr);
  EXPECT_NE(cache.Find("d"), nullptr);
  keep("huge", 6000);
  EXPECT_EQ(cache.Find("huge"), nullptr);
  EXPECT_NE(cache.Find("d"), nullptr);
}

// The gzip form is made once and tagged apart from the plain one.
TEST(AnswerCacheTest, GzipIsMadeOnceWithItsOwnTag) {
  const auto ready = AnswerOf(std::string(5000, 'y'));
  const std::string& first = ready->Gzipped();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(&ready->Gzipped(), &first);
  EXPECT_EQ(ready->tag, EntityTag(ready->answer.body, ""));
  EXPECT_EQ(ready->gzipTag, EntityTag(ready->answer.body, "gzip"));
  EXPECT_TRUE(AnswerOf("short")->Gzipped().empty());
}

// Any byte changed, anywhere in a long answer, changes its tag: the hash
// reads words in lanes, then the last words, then the last bytes.
TEST(AnswerCacheTest, EveryByteCountsInTheTag) {
  std::string body(1000 + 13, 'z');
  const std::string tag = EntityTag(body, "");
  for (std::size_t i = 0; i < body.size(); ++i) {
    std::string changed = body;
    changed[i] ^= 1;
    EXPECT_NE(EntityTag(changed, ""), tag) << i;
  }
  EXPECT_NE(EntityTag(body + '\0', ""), tag);
  EXPECT_EQ(EntityTag(body, ""), tag);
}

}  // namespace
}  // namespace mwq::serve
