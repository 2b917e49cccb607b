// The next prayer over a day, its JSON for status bars, --wait, and the
// refusals of the new options.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

using Lines = std::vector<std::string>;

// 18 February 2026 in Makkah: Fajr 05:35, Sunrise 06:50, Zuhr 12:35,
// Asr 15:53, Maghrib 18:20, Isha 19:34; the next day's Fajr 05:34.
const Lines kMakkah = {"--lat", "21:25N", "--lon", "39:49E", "--ref", "45", "MAKKAH"};
// Midsummer at 69.65 N: only Zuhr and Asr happen.
const Lines kTromso = {"--lat", "69.65", "--lon", "18.95", "--ref", "15", "--summer", "yes", "TROMSO"};
// 48 N in June on summer time: Isha after midnight, 00:22, before Fajr 01:42.
const Lines kLateIsha = {"--lat", "48", "--lon", "0", "--summer", "yes"};

Lines With(Lines args, const Lines& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

test::CliResult Next(const Lines& place, const test::TempFolder& folder, const Lines& more) {
  return test::RunCli(With(With({"next"}, place), With({"--folder", folder.path().string()}, more)));
}

TEST(CliNextTest, OverADay) {
  struct Case {
    const Lines* place;
    const char* now;
    const char* line;
  };
  const Case kCases[] = {
      {&kMakkah, "2026-02-18T04:00", "Fajr 05:35 in 1:35"},
      {&kMakkah, "2026-02-18T05:34:30", "Fajr 05:35 in 0:01"},  // the minutes left rounded up
      {&kMakkah, "2026-02-18T05:35", "Sunrise 06:50 in 1:15"},  // a time reached has begun
      {&kMakkah, "2026-02-18T07:00", "Zuhr 12:35 in 5:35"},
      {&kMakkah, "2026-02-18T13:00", "Asr 15:53 in 2:53"},
      {&kMakkah, "2026-02-18T16:00", "Maghrib 18:20 in 2:20"},
      {&kMakkah, "2026-02-18T18:30", "Isha 19:34 in 1:04"},
      {&kMakkah, "2026-02-18T20:00", "Fajr 05:34 in 9:34"},   // tomorrow's
      {&kMakkah, "2026-02-18T17:00Z", "Fajr 05:34 in 9:34"},  // the same instant given in UTC
      {&kMakkah, "2026-02-18T22:00+05:00", "Fajr 05:34 in 9:34"},
      {&kTromso, "2024-06-19T13:00", "Asr 17:57 in 4:57"},
      {&kTromso, "2024-06-19T18:00", "Zuhr 12:46 in 18:46"},   // no Maghrib, no Isha, no Fajr, no sunrise
      {&kLateIsha, "2026-06-22T00:10", "Isha 00:22 in 0:12"},  // the day before's
      {&kLateIsha, "2026-06-22T00:30", "Fajr 01:42 in 1:12"},
  };
  test::TempFolder folder;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.now);
    const test::CliResult r = Next(*c.place, folder, {"--now", c.now});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(c.line) + "\n");
  }
}

TEST(CliNextTest, JsonForAStatusBar) {
  test::TempFolder folder;
  const test::CliResult r = Next(kMakkah, folder, {"--now", "2026-02-18T20:00", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["text"], "Fajr 05:34 in 9:34");
  EXPECT_EQ(j["class"], "fajr");
  EXPECT_EQ(j["instant"], "2026-02-19T02:34:00Z");
  EXPECT_EQ(j["minutes_left"], 574);
  EXPECT_EQ(j["tomorrow"], true);
  EXPECT_EQ(j["place"], "MAKKAH");
  EXPECT_EQ(j["tooltip"], "MAKKAH: Fajr at 05:34 tomorrow, in 9:34");
}

// Past prayer times are reached at once: the answer first, then exit 0.
TEST(CliNextTest, WaitReturnsOnceThePrayerTimeIsReached) {
  test::TempFolder folder;
  const auto started = std::chrono::steady_clock::now();
  const test::CliResult r = Next(kMakkah, folder, {"--now", "2026-02-18T15:52:58", "--wait"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Asr 15:53 in 0:01\n");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

// The new options' refusals: status 2, the message, nothing written.
TEST(CliNextTest, BadInputIsRefused) {
  struct Case {
    Lines args;
    const char* message;
  };
  const Case kCases[] = {
      {{"month", "--hijri", "lunar"}, "--hijri: unknown Hijri calendar \"lunar\": use umm-al-qura or civil"},
      {{"year", "--hijri", "Civil"}, "unknown Hijri calendar"},
      {{"day", "--hijri-adjust", "3"}, "--hijri-adjust: the Hijri adjustment 3 is outside -2..2 days"},
      {{"month", "--hijri-adjust", "-3", "--format", "csv"}, "outside -2..2"},
      {{"day", "--hijri-adjust", "1.5"}, "is not a whole number of days"},
      {{"next", "--now", "2026-02-30T10:00"}, "--now: \"2026-02-30T10:00\""},
      {{"next", "--now", "tomorrow"}, "--now: \"tomorrow\""},
      {{"next", "--now", "2026-02-18T24:00"}, "--now"},
      {{"next", "--now", "1899-12-31T12:00Z"}, "--now: the year 1899 is outside 1900-2300"},
      {{"next", "--format", "csv"}, "--format"},
      {{"month", "--alarm", "10"}, "--alarm needs --format ics"},
      {{"month", "--output", "x.ics"}, "--output needs --format ics"},
      {{"month", "--format", "ics", "--alarm", "-1"}, "--alarm"},
      {{"year", "--format", "ics", "--alarm", "1441"}, "--alarm"},
      {{"day", "--format", "pdf"}, "--format"},
  };
  test::TempFolder folder;
  const std::string out = (folder.path() / "kept.ics").string();
  test::WriteFile(out, "kept");
  for (const Case& c : kCases) {
    Lines args = With(With(c.args, kMakkah), {"--folder", folder.path().string()});
    // A calendar file asked for, and refused, leaves the old one alone.
    if (std::find(args.begin(), args.end(), "ics") != args.end()) args = With(args, {"--output", out});
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    SCOPED_TRACE(shown);
    const auto before = test::FolderSnapshot(folder.path());
    const test::CliResult r = test::RunCli(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(test::FolderSnapshot(folder.path()), before);
  }
  EXPECT_EQ(test::ReadFileOrEmpty(out), "kept");
}

}  // namespace
}  // namespace mwq
