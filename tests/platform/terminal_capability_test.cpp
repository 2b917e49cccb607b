#include "platform/terminal_capability.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/event_loop.h"
#include "platform/keyboard.h"

namespace mwq {
namespace {

TEST(ParseDeviceAttributes, RepliesOfRealTerminals) {
  struct Case {
    const char* what;
    std::string bytes;
    bool found, sixel;
  } cases[] = {
      {"xterm -ti vt340", "\033[?63;1;2;4;6;9;15;16;22;28c", true, true},
      {"plain xterm", "\033[?64;1;2;6;9;15;16;17;18;21;22;28c", true, false},
      {"mlterm", "\033[?63;1;2;3;4;7;29c", true, true},
      {"foot", "\033[?62;4;22c", true, true},
      {"WezTerm", "\033[?65;4;6;18;22c", true, true},
      {"VTE (GNOME Terminal)", "\033[?65;1;9c", true, false},
      {"tmux", "\033[?1;2c", true, false},
      {"a VT100", "\033[?1;0c", true, false},
      {"a lone parameter 4", "\033[?4c", true, true},
      {"14 and 40 are not 4", "\033[?62;14;40;44c", true, false},
      {"no answer", "", false, false},
      {"cut short", "\033[?63;1;2;4", false, false},
      {"garbage", "x\033[A\033[?6;4;zc\033[?;c", false, false},
      {"the secondary attributes", "\033[>41;4;0c", false, false},
  };
  for (const Case& c : cases) {
    const DeviceAttributesReply reply = ParseDeviceAttributes(c.bytes);
    EXPECT_EQ(reply.found, c.found) << c.what;
    EXPECT_EQ(reply.sixel, c.sixel) << c.what;
    if (reply.found) {
      EXPECT_EQ(reply.begin, 0u) << c.what;
      EXPECT_EQ(reply.end, c.bytes.size()) << c.what;
    }
  }
}

TEST(ParseDeviceAttributes, FindsTheReplyAmongTypedKeys) {
  // Keys typed before and after the answer, an arrow key among them.
  const std::string bytes = "3\033[A\033[?62;4;22cx";
  const DeviceAttributesReply reply = ParseDeviceAttributes(bytes);
  ASSERT_TRUE(reply.found);
  EXPECT_TRUE(reply.sixel);
  EXPECT_EQ(bytes.substr(0, reply.begin), "3\033[A");
  EXPECT_EQ(bytes.substr(reply.end), "x");
}

// A terminal played by the test on the other side of a pseudo-terminal.
class FakeTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    termios modes{};
    tcgetattr(slave_, &modes);
    cfmakeraw(&modes);
    tcsetattr(slave_, TCSANOW, &modes);
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }
  // What the program sent to the terminal.
  std::string Query() {
    char buffer[64];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  int master_ = -1, slave_ = -1;
};

// The keys of a source, as many as have come.
std::vector<int> CodesOf(DecoderKeySource& keys) {
  std::vector<int> codes;
  while (std::optional<std::uint8_t> code = keys.Poll()) codes.push_back(*code);
  return codes;
}

TEST_F(FakeTerminal, AsksOnceAndKeepsTheKeysTypedAroundTheAnswer) {
  Type("3");  // typed before the question went out
  DecoderKeySource keys(slave_);
  ASSERT_TRUE(AskDeviceAttributes(slave_));
  std::thread terminal([this] {
    EXPECT_EQ(Query(), "\033[c");
    Type("\033[?63;1;2;4;6;9;15;16;22;28c");
    Type("\r");
  });
  const std::optional<bool> sixel = keys.AwaitDrawsSixel(2000);
  terminal.join();
  EXPECT_EQ(sixel, true);
  // Whatever was typed around the answer is still the user's keys.
  std::vector<int> codes = CodesOf(keys);
  for (int i = 0; codes.size() < 2 && i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int code : CodesOf(keys)) codes.push_back(code);
  }
  EXPECT_EQ(codes, (std::vector<int>{'3', key::kEnter}));
}

// Asking never waits; waiting for an answer that never comes ends in time,
// and graphics opened later see no answer at once.
TEST_F(FakeTerminal, NoAnswerIsNoWithinTheTimeout) {
  DecoderKeySource keys(slave_);
  ASSERT_TRUE(AskDeviceAttributes(slave_));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(keys.AwaitDrawsSixel(150), std::nullopt);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(140));
  EXPECT_LT(waited, std::chrono::milliseconds(1500));
  EXPECT_EQ(Query(), "\033[c");
  EXPECT_EQ(CodesOf(keys), std::vector<int>{});
}

// An answer already there is read even when the time to wait for it is up.
TEST_F(FakeTerminal, AnAnswerAlreadyThereNeedsNoWait) {
  DecoderKeySource keys(slave_);
  Type("\033[?62;4;22c");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(keys.AwaitDrawsSixel(0), true);
}

TEST_F(FakeTerminal, AnAnswerWithoutSixelGivesTheKeysBack) {
  DecoderKeySource keys(slave_);
  ASSERT_TRUE(AskDeviceAttributes(slave_));
  std::thread terminal([this] {
    Query();
    Type("q\033[?64;1;2;6;9;15;16;17;18;21;22;28c");
  });
  EXPECT_EQ(keys.AwaitDrawsSixel(2000), false);
  terminal.join();
  EXPECT_EQ(CodesOf(keys), std::vector<int>{'q'});
}

// The keys read with the answer reach the key decoder first, in order, an
// arrow key split between them and what is still unread among them.
TEST_F(FakeTerminal, KeysReadWithTheAnswerAreDecodedFirst) {
  DecoderKeySource keys(slave_);
  keys.Preload("3\033[");
  Type("Ax");
  std::vector<int> codes;
  for (int i = 0; i < 4; ++i)
    if (std::optional<std::uint8_t> code = keys.Poll()) codes.push_back(*code);
  EXPECT_EQ(codes, (std::vector<int>{'3', key::kExtended, key::kUp, 'x'}));
}

// As after the menu is drawn: the answer comes late, in two pieces over a
// slow link, and none of it acts as a key.
TEST_F(FakeTerminal, ALateAnswerInTwoPiecesIsNoKeys) {
  DecoderKeySource keys(slave_);
  std::thread terminal([this] {
    Type("3\033[?6");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Type("2;4;22c");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Type("x");
  });
  std::vector<int> codes;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (codes.size() < 2 && std::chrono::steady_clock::now() < end) {
    pollfd readable{slave_, POLLIN, 0};
    poll(&readable, 1, 10);
    if (std::optional<std::uint8_t> code = keys.Poll()) codes.push_back(*code);
  }
  terminal.join();
  EXPECT_EQ(codes, (std::vector<int>{'3', 'x'}));
  EXPECT_EQ(keys.DrawsSixel(), true);
}

}  // namespace
}  // namespace mwq
