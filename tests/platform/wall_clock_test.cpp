#include "platform/wall_clock.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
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
