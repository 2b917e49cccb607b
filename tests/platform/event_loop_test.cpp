#include "platform/event_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/text_screen.h"

namespace mwq {
namespace {

using ::testing::ElementsAre;

// A clock that moves only when the loop sleeps. A sleep ends at its timeout
// or when a scripted key falls due, whichever comes first.
class ScriptedWaiter : public Waiter {
 public:
  struct Sleep {
    std::int64_t at;
    int timeoutMs;
    std::vector<int> fds;
  };

  std::int64_t NowMs() override { return now; }
  void Wait(const std::vector<int>& fds, int timeoutMs) override {
    sleeps.push_back({now, timeoutMs, fds});
    if (onSleep) onSleep();
    std::optional<std::int64_t> wake;
    if (timeoutMs >= 0) wake = now + timeoutMs;
    for (std::int64_t due : dueTimes)
      if (due > now && (!wake || due < *wake)) wake = due;
    if (!wake) throw std::logic_error("the loop would sleep for ever");
    now = *wake;
  }

  std::int64_t now = 1000;
  std::vector<std::int64_t> dueTimes;  // when scripted keys arrive
  std::vector<Sleep> sleeps;
  std::function<void()> onSleep;
};

// Keys that arrive at scripted times, as a terminal or a window would give
// them, with a record of when it was looked at.
class ScriptedSource : public KeySource {
 public:
  ScriptedSource(ScriptedWaiter& clock, WaitPoint point) : clock_(clock), point_(point) {}

  void Type(std::int64_t at, std::vector<std::uint8_t> codes) {
    for (std::uint8_t code : codes) script_.emplace(at, code);  // multimap keeps the order
    clock_.dueTimes.push_back(at);
  }
  std::optional<std::uint8_t> Poll() override {
    looks.push_back(clock_.now);
    auto first = script_.begin();
    if (!active || first == script_.end() || first->first > clock_.now) return std::nullopt;
    const std::uint8_t code = first->second;
    script_.erase(first);
    return code;
  }
  WaitPoint WaitOn() const override { return active ? point_ : WaitPoint{}; }

  bool active = true;  // a closed window gives nothing and is not waited on
  std::vector<std::int64_t> looks;

 private:
  ScriptedWaiter& clock_;
  WaitPoint point_;
  std::multimap<std::int64_t, std::uint8_t> script_;
};

class CountingPresenter : public ScreenPresenter {
 public:
  void Present(const CellGrid&, int, int) override { ++presents; }
  int presents = 0;
};

constexpr int kTerminalFd = 0;
constexpr int kWindowFd = 7;

class EventLoopTest : public ::testing::Test {
 protected:
  EventLoopTest() {
    text.SetPresenter(&textShown);
    loop.AddSource(terminal);
    loop.AddSource(window);
  }
  ~EventLoopTest() override { text.SetPresenter(nullptr); }

  std::vector<int> ReadKeys(size_t count) {
    std::vector<int> codes;
    while (codes.size() < count) codes.push_back(loop.ReadKey());
    return codes;
  }

  ScriptedWaiter clock;
  ScriptedSource terminal{clock, {kTerminalFd, -1}};
  ScriptedSource window{clock, {kWindowFd, 10}};
  TextScreen text;
  CountingPresenter textShown;
  EventLoop loop{text, clock};
};

TEST_F(EventLoopTest, KeysFromBothSourcesArriveInTheOrderTyped) {
  terminal.Type(1005, {'a'});
  window.Type(1010, {' '});
  terminal.Type(1030, {13});
  window.Type(1040, {27});
  EXPECT_THAT(ReadKeys(4), ElementsAre('a', ' ', 13, 27));
}

TEST_F(EventLoopTest, AnExtendedKeyIsNeverSplitByTheOtherSource) {
  // Both arrive in the same moment: the terminal's Up, then the window's Down.
  terminal.Type(1005, {0, 72});
  window.Type(1005, {0, 80, 'x'});
  EXPECT_THAT(ReadKeys(5), ElementsAre(0, 72, 0, 80, 'x'));
}

TEST_F(EventLoopTest, ReadKeySleepsOnBothDescriptorsAndLooksAtTheWindowEveryTenMs) {
  terminal.Type(1100, {'q'});
  EXPECT_EQ(loop.ReadKey(), 'q');
  ASSERT_FALSE(clock.sleeps.empty());
  for (const auto& sleep : clock.sleeps) {
    EXPECT_THAT(sleep.fds, ElementsAre(kTerminalFd, kWindowFd));
    EXPECT_EQ(sleep.timeoutMs, 10);
  }
  EXPECT_EQ(clock.sleeps.size(), 10u);
}

TEST_F(EventLoopTest, WithTheWindowClosedReadKeySleepsOnTheTerminalAlone) {
  window.active = false;
  terminal.Type(5000, {'q'});
  EXPECT_EQ(loop.ReadKey(), 'q');
  ASSERT_EQ(clock.sleeps.size(), 1u);  // no polling in a loop
  EXPECT_THAT(clock.sleeps[0].fds, ElementsAre(kTerminalFd));
  EXPECT_EQ(clock.sleeps[0].timeoutMs, -1);
}

TEST_F(EventLoopTest, APauseKeepsTheWindowAliveAndLastsItsTime) {
  loop.Pause(3000);
  EXPECT_EQ(clock.now, 4000);
  ASSERT_GE(window.looks.size(), 300u);
  for (size_t i = 1; i < window.looks.size(); ++i)
    EXPECT_LE(window.looks[i] - window.looks[i - 1], 10) << "at " << window.looks[i];
  EXPECT_EQ(window.looks.back(), 3990);  // looked at up to the end
}

TEST_F(EventLoopTest, APauseWithoutAWindowSleepsOnce) {
  window.active = false;
  loop.Pause(2000);
  EXPECT_EQ(clock.now, 3000);
  ASSERT_EQ(clock.sleeps.size(), 1u);
  EXPECT_EQ(clock.sleeps[0].timeoutMs, 2000);
}

TEST_F(EventLoopTest, KeysTypedDuringAPauseWaitForTheProgram) {
  window.Type(1500, {0, 59});
  terminal.Type(2500, {'y'});
  loop.Pause(3000);
  EXPECT_EQ(clock.now, 4000);  // a key does not cut the pause short
  EXPECT_TRUE(loop.KeyPressed());
  EXPECT_THAT(ReadKeys(3), ElementsAre(0, 59, 'y'));
  EXPECT_FALSE(loop.KeyPressed());
}

TEST_F(EventLoopTest, KeyPressedLooksAtEverySourceWithoutSleeping) {
  EXPECT_FALSE(loop.KeyPressed());
  window.Type(1000, {'w'});
  EXPECT_TRUE(loop.KeyPressed());
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(textShown.presents, 0);  // only a wait shows the screen
  EXPECT_EQ(loop.ReadKey(), 'w');
}

TEST_F(EventLoopTest, TheScreensAreShownBeforeEverySleepAndNotWhileItLasts) {
  HeadlessGraphicsBackend backend;
  GraphicsScreen graphics(&backend);
  loop.SetGraphics(&graphics);
  ASSERT_EQ(graphics.Open(), graph_result::kOk);
  int presentsAtSleep = -1, textAtSleep = -1;
  clock.onSleep = [&] {
    if (presentsAtSleep < 0) presentsAtSleep = backend.presents, textAtSleep = textShown.presents;
  };
  terminal.Type(1050, {'k'});
  EXPECT_EQ(loop.ReadKey(), 'k');
  EXPECT_EQ(presentsAtSleep, 1);
  EXPECT_EQ(textAtSleep, 1);
  EXPECT_EQ(backend.presents, 1);

  loop.Pause(100);
  EXPECT_EQ(backend.presents, 2);
  EXPECT_EQ(textShown.presents, 2);
  loop.Pause(0);  // no sleep, still shown
  EXPECT_EQ(textShown.presents, 3);
}

TEST_F(EventLoopTest, ClosingGraphicsRepaintsTheTextScreenOnceBeforeItIsShown) {
  HeadlessGraphicsBackend backend;
  GraphicsScreen graphics(&backend);
  std::vector<std::string> events;
  loop.SetGraphics(&graphics, [&] { events.push_back("repaint at " + std::to_string(textShown.presents)); });
  loop.Pause(10);  // never opened: nothing to repaint
  ASSERT_EQ(graphics.Open(), graph_result::kOk);
  loop.Pause(10);
  graphics.Close();
  loop.Pause(10);
  loop.Pause(10);
  EXPECT_THAT(events, ElementsAre("repaint at 2"));
  EXPECT_EQ(backend.presents, 1);  // a closed screen is not presented
}

// Graphics drawn in the terminal itself: the text screen stays off the
// terminal while they are open, then comes back repainted.
TEST_F(EventLoopTest, TextHiddenWhileTheGraphicsCoverTheTerminal) {
  HeadlessGraphicsBackend backend;
  GraphicsScreen graphics(&backend);
  int repaints = 0;
  loop.SetGraphics(&graphics, [&] { ++repaints; });
  loop.HideTextWhile([] { return true; });
  loop.Pause(0);
  EXPECT_EQ(textShown.presents, 1);  // no graphics open: the text is shown
  ASSERT_EQ(graphics.Open(), graph_result::kOk);
  loop.Pause(0);
  loop.Pause(0);
  EXPECT_EQ(textShown.presents, 1);
  EXPECT_EQ(backend.presents, 2);
  graphics.Close();
  loop.Pause(0);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(textShown.presents, 2);
}

TEST_F(EventLoopTest, AFailedOpenIsNoClose) {
  HeadlessGraphicsBackend backend;
  backend.openResult = {graph_result::kNotDetected, "no graphics display: DISPLAY is not set"};
  GraphicsScreen graphics(&backend);
  int repaints = 0;
  loop.SetGraphics(&graphics, [&] { ++repaints; });
  EXPECT_NE(graphics.Open(), graph_result::kOk);
  loop.Pause(10);
  EXPECT_EQ(repaints, 0);
  EXPECT_EQ(backend.presents, 0);
}

// The terminal's decoder as a source, over a pipe: a lone ESC comes within
// the escape wait, a cursor key as its two codes, and a readable descriptor
// is emptied so it never cuts a sleep short.
TEST(DecoderKeySource, DecodesWhatThePipeHolds) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string typed = "\033[Ab\033";
  ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  DecoderKeySource source(fds[0]);
  EXPECT_EQ(source.WaitOn().fd, fds[0]);
  EXPECT_EQ(source.WaitOn().maxSleepMs, -1);

  TextScreen text;
  PollWaiter waiter;
  EventLoop loop(text, waiter);
  loop.AddSource(source);
  std::vector<int> codes;
  for (int i = 0; i < 4; ++i) codes.push_back(loop.ReadKey());
  EXPECT_THAT(codes, ElementsAre(0, 72, 'b', 27));
  EXPECT_FALSE(loop.KeyPressed());

  const std::int64_t before = waiter.NowMs();
  loop.Pause(60);
  EXPECT_GE(waiter.NowMs() - before, 60);
  close(fds[1]);
  close(fds[0]);
}

TEST(PollWaiter, WakesWhenADescriptorTurnsReadableOrAtTheTimeout) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  PollWaiter waiter;
  std::int64_t start = waiter.NowMs();
  waiter.Wait({fds[0]}, 50);
  EXPECT_GE(waiter.NowMs() - start, 50);
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  start = waiter.NowMs();
  waiter.Wait({fds[0]}, 5000);
  EXPECT_LT(waiter.NowMs() - start, 1000);
  close(fds[1]);
  close(fds[0]);
}

}  // namespace
}  // namespace mwq
