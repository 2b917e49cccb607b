#include "next_prayer/status_line.h"

#include <gtest/gtest.h>

namespace mwq {
namespace {

using namespace std::chrono;

TEST(StatusLineTest, TimeLeft) {
  struct Case {
    minutes left;
    const char* text;
  };
  for (const Case c : {Case{0min, "0:00"}, Case{1min, "0:01"}, Case{67min, "1:07"}, Case{600min, "10:00"},
                       Case{25h + 30min, "25:30"}, Case{-5min, "0:00"}}) {
    EXPECT_EQ(TimeLeftText(c.left), c.text) << c.left.count();
  }
}

const NextPrayer kAsr{Prayer::kAsr, sys_days{2026y / February / 18} + 11h + 15min, 67min, false};

TEST(StatusLineTest, OneLine) {
  EXPECT_EQ(NextPrayerLine(kAsr, "14:15"), "Asr 14:15 in 1:07");
  const NextPrayer fajr7{Prayer::kFajrSeventh, sys_days{2026y / February / 19}, 9h + 5min, true};
  EXPECT_EQ(NextPrayerLine(fajr7, "03:00"), "Fajr (1/7 night) 03:00 in 9:05");
}

// Read back as waybar reads it: one line of JSON with text, tooltip, class.
TEST(StatusLineTest, WaybarJson) {
  const std::string line = NextPrayerJson(kAsr, "14:15", "Makkah").dump();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const auto json = nlohmann::json::parse(line);
  EXPECT_EQ(json["text"], "Asr 14:15 in 1:07");
  EXPECT_EQ(json["tooltip"], "Makkah: Asr at 14:15, in 1:07");
  EXPECT_EQ(json["class"], "asr");
  EXPECT_EQ(json["prayer"], "Asr");
  EXPECT_EQ(json["time"], "14:15");
  EXPECT_EQ(json["instant"], "2026-02-18T11:15:00Z");
  EXPECT_EQ(json["minutes_left"], 67);
  EXPECT_EQ(json["tomorrow"], false);
  EXPECT_EQ(json["place"], "Makkah");
}

TEST(StatusLineTest, TomorrowAndNoPlace) {
  const NextPrayer fajr{Prayer::kFajr, sys_days{2026y / February / 19} + 2h + 27min, 9h + 36min, true};
  const auto json = NextPrayerJson(fajr, "05:27", "");
  EXPECT_EQ(json["tooltip"], "Fajr at 05:27 tomorrow, in 9:36");
  EXPECT_EQ(json["class"], "fajr");
  EXPECT_FALSE(json.contains("place"));
}

}  // namespace
}  // namespace mwq
