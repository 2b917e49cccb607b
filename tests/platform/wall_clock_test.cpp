#include "platform/wall_clock.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace mwq {
namespace {

using namespace std::chrono;

TEST(WallClockTest, WakesNotBeforeTheInstant) {
  const auto instant = system_clock::now() + 200ms;
  ASSERT_TRUE(SleepUntil(instant));
  EXPECT_GE(system_clock::now(), instant);
}

TEST(WallClockTest, AnInstantPastReturns) { EXPECT_TRUE(SleepUntil(system_clock::now() - 1h)); }

std::atomic<int> signalsSeen{0};
void CountSignal(int) { signalsSeen.fetch_add(1); }

// A signal without SA_RESTART ends clock_nanosleep early with EINTR; the
// sleep must go on to the instant.
TEST(WallClockTest, ASignalDoesNotCutTheSleepShort) {
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = CountSignal;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  const pthread_t sleeper = pthread_self();
  const auto instant = system_clock::now() + 400ms;
  std::thread interrupter([sleeper] {
    for (int i = 0; i < 3; ++i) {
      std::this_thread::sleep_for(50ms);
      pthread_kill(sleeper, SIGUSR1);
    }
  });
  const bool slept = SleepUntil(instant);
  const auto woke = system_clock::now();
  interrupter.join();
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(signalsSeen.load(), 3);
  EXPECT_TRUE(slept);
  EXPECT_GE(woke, instant);
}

}  // namespace
}  // namespace mwq

namespace mwq {
namespace {

// What the C library would take as UTC without a word is said; a zone file or
// a POSIX rule is taken as it is.
TEST(TimeZoneVariableTest, OnlyAValueThatIsNoZoneIsSaid) {
  std::string pattern = (std::filesystem::temp_directory_path() / "mwq-tzdir-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path zones = pattern;
  std::filesystem::create_directory(zones / "Zone");
  std::ofstream(zones / "Zone/Here", std::ios::binary) << "TZif2 and the rest";
  std::ofstream(zones / "Zone/Text") << "not a zone file\n";
  const std::string here = (zones / "Zone/Here").string();
  const struct {
    const char* tz;
    bool said;
  } kCases[] = {
      {nullptr, false},       {"", false},
      {":", false},           {"Zone/Here", false},
      {":Zone/Here", false},  {here.c_str(), false},
      {"EST5EDT", false},     {"<+03>-3", false},
      {"UTC0", false},        {"CET-1CEST,M3.5.0,M10.5.0/3", false},
      {"garbage", true},      {"Zone/Text", true},
      {"Zone/Missing", true}, {":EST5EDT", true},
      {"EST", true},          {"<+03", true},
      {"AB5", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tz == nullptr ? "unset" : c.tz);
    const auto notice = UnusableTimeZoneVariable(c.tz, zones);
    EXPECT_EQ(notice.has_value(), c.said);
    if (notice) {
      EXPECT_EQ(*notice,
                "TZ is \"" + std::string(c.tz) + "\", which is no time zone: today is the date in UTC");
    }
  }
  std::filesystem::remove_all(zones);
}

}  // namespace
}  // namespace mwq
