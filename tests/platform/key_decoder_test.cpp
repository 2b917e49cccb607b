#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace mwq {
namespace {

// Bytes that arrive at given times on a clock of its own: a wait for a byte
// advances the clock by the wait, so timing cases run instantly.
class TimedBytes : public ByteSource {
 public:
  TimedBytes& At(int ms, const std::string& bytes) {
    for (char c : bytes) arrivals_.push_back({ms, static_cast<std::uint8_t>(c)});
    return *this;
  }
  std::optional<std::uint8_t> Get(int timeoutMs) override {
    if (!ungot_.empty()) {
      std::uint8_t b = ungot_.front();
      ungot_.pop_front();
      return b;
    }
    if (arrivals_.empty() || arrivals_.front().ms > now_ + timeoutMs) {
      now_ += timeoutMs;
      return std::nullopt;
    }
    now_ = std::max(now_, arrivals_.front().ms);
    std::uint8_t b = arrivals_.front().byte;
    arrivals_.pop_front();
    return b;
  }
  void Unget(std::uint8_t byte) override { ungot_.push_front(byte); }
  bool Empty() const { return arrivals_.empty() && ungot_.empty(); }

 private:
  struct Arrival {
    int ms;
    std::uint8_t byte;
  };
  std::deque<Arrival> arrivals_;
  std::deque<std::uint8_t> ungot_;
  int now_ = 0;
};

std::vector<int> KeysOf(TimedBytes& bytes) {
  KeyDecoder decoder(bytes);
  std::vector<int> keys;
  while (std::optional<std::uint8_t> code = decoder.Next(1000)) keys.push_back(*code);
  EXPECT_TRUE(bytes.Empty()) << "bytes left undecoded";
  return keys;
}

std::vector<int> KeysOf(const std::string& bytes) {
  TimedBytes source;
  source.At(0, bytes);
  return KeysOf(source);
}

struct Case {
  std::string bytes;
  std::vector<int> keys;
};

// Each terminal's forms of the cursor and function keys, as xterm, tmux,
// screen, rxvt and the linux console send them.
const Case kSequences[] = {
    {"\x1b[A", {0, 72}},
    {"\x1bOA", {0, 72}},
    {"\x1b[B", {0, 80}},
    {"\x1bOB", {0, 80}},
    {"\x1b[C", {0, 77}},
    {"\x1bOC", {0, 77}},
    {"\x1b[D", {0, 75}},
    {"\x1bOD", {0, 75}},
    {"\x1b[1~", {0, 71}},
    {"\x1b[H", {0, 71}},
    {"\x1bOH", {0, 71}},
    {"\x1b[7~", {0, 71}},
    {"\x1b[4~", {0, 79}},
    {"\x1b[F", {0, 79}},
    {"\x1bOF", {0, 79}},
    {"\x1b[8~", {0, 79}},
    {"\x1b[2~", {0, 82}},
    {"\x1b[3~", {0, 83}},
    {"\x1b[5~", {0, 73}},
    {"\x1b[6~", {0, 81}},
    {"\x1bOP", {0, 59}},
    {"\x1bOQ", {0, 60}},
    {"\x1bOR", {0, 61}},
    {"\x1bOS", {0, 62}},
    {"\x1b[11~", {0, 59}},
    {"\x1b[12~", {0, 60}},
    {"\x1b[13~", {0, 61}},
    {"\x1b[14~", {0, 62}},
    {"\x1b[[A", {0, 59}},
    {"\x1b[[B", {0, 60}},
    {"\x1b[[C", {0, 61}},
    {"\x1b[[D", {0, 62}},
    {"\x1b[[E", {0, 63}},
    {"\x1b[15~", {0, 63}},
    {"\x1b[17~", {0, 64}},
    {"\x1b[18~", {0, 65}},
    {"\x1b[19~", {0, 66}},
    {"\x1b[20~", {0, 67}},
    {"\x1b[21~", {0, 68}},
    // With modifiers: read as the plain key.
    {"\x1b[1;5A", {0, 72}},
    {"\x1b[1;2D", {0, 75}},
    {"\x1b[1;3H", {0, 71}},
    {"\x1b[5;5~", {0, 73}},
    {"\x1b[3;2~", {0, 83}},
    {"\x1b[1;2P", {0, 59}},
    {"\x1bO5S", {0, 62}},
    {"\x1b[21;5~", {0, 68}},
};

TEST(KeyDecoder, TerminalSequencesBecomeExtendedKeys) {
  for (const Case& c : kSequences) EXPECT_EQ(KeysOf(c.bytes), c.keys) << "ESC" << c.bytes.substr(1);
}

TEST(KeyDecoder, OrdinaryBytes) {
  const Case cases[] = {
      {"a", {'a'}},
      {"Z9 ~", {'Z', '9', ' ', '~'}},  // printable as themselves
      {"\r", {13}},
      {"\n", {13}},  // Enter, whichever the terminal sends
      {"\x7f", {8}},
      {"\b", {8}},  // Backspace, either form
      {"\t", {9}},
      {"\x01", {1}},                   // Tab, Ctrl+A
      {std::string("\0x", 2), {'x'}},  // a 0 alone would pose as an extended key
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << static_cast<int>(c.bytes[0]);
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  const Case cases[] = {
      {"\x1b[Zq", {'q'}},                    // Shift+Tab
      {"\x1b[99~q", {'q'}},                  // an unknown key number
      {"\x1b[<0;12;5Mq", {'q'}},             // a mouse report
      {"\x1b[200~hi\x1b[201~", {'h', 'i'}},  // bracketed paste marks
      {"\x1bOxq", {'q'}},                    // an unknown SS3 key
      {"\x1b[[Zq", {'q'}},                   // not a linux function key
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << "ESC" << c.bytes.substr(1);
}

TEST(KeyDecoder, ABrokenSequenceGivesBackTheByteThatBrokeIt) {
  EXPECT_EQ(KeysOf("\x1b[1\r"), (std::vector<int>{13}));
  EXPECT_EQ(KeysOf("\x1b[1\x1b[B"), (std::vector<int>{0, 80}));
}

TEST(KeyDecoder, EscapeFollowedAtOnceByAKeyIsBothKeys) {
  EXPECT_EQ(KeysOf("\x1bx"), (std::vector<int>{27, 'x'}));
  EXPECT_EQ(KeysOf("\x1b\x1b"), (std::vector<int>{27, 27}));
  EXPECT_EQ(KeysOf("\x1b\x1b[A"), (std::vector<int>{27, 0, 72}));
  EXPECT_EQ(KeysOf("\x1b\r"), (std::vector<int>{27, 13}));
}

TEST(KeyDecoder, LoneEscapeComesOutWhenNothingFollowsInTime) {
  TimedBytes alone;
  alone.At(0, "\x1b");
  EXPECT_EQ(KeysOf(alone), (std::vector<int>{27}));

  TimedBytes late;  // ESC, then the user types [A by hand
  late.At(0, "\x1b").At(kEscapeWaitMs + 15, "[A");
  EXPECT_EQ(KeysOf(late), (std::vector<int>{27, '[', 'A'}));

  TimedBytes slowSequence;  // a sequence over a slow link, each byte just in time
  slowSequence.At(0, "\x1b").At(kEscapeWaitMs, "[").At(2 * kEscapeWaitMs, "A");
  EXPECT_EQ(KeysOf(slowSequence), (std::vector<int>{0, 72}));
}

TEST(KeyDecoder, ASequenceCutShortIsDropped) {
  TimedBytes cut;
  cut.At(0, "\x1b[1;").At(500, "q");
  EXPECT_EQ(KeysOf(cut), (std::vector<int>{'q'}));
}

TEST(KeyDecoder, Utf8BecomesItsCodePage437Byte) {
  const Case cases[] = {
      {"\xc3\xa9", {130}},               // é
      {"\xc3\x87\xc3\xbc", {128, 129}},  // Çü
      {"\xe2\x96\x91", {176}},           // ░
      {"\xc2\xa0", {255}},               // no-break space
      {"\xe2\x82\xac", {}},              // € has no byte
      {"\xf0\x9f\x98\x80", {}},          // an emoji
      {"\xe2\x86\x90", {}},              // ← is byte 27 on screen, but must not act as ESC
      {"\xe2\x99\xaa", {}},              // ♪ is byte 13: not an Enter
      {"\xc0\xa9", {}},                  // overlong ©
      {"\x80x", {'x'}},                  // a stray continuation byte
      {"\xe2\x96x", {'x'}},              // cut short by an ASCII byte
      {"\xff", {}},                      // never valid
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << c.bytes;
}

TEST(KeyDecoder, FillWaitsForAKeyWithoutTakingIt) {
  TimedBytes bytes;
  bytes.At(0, "\x1b[Z").At(100, "\x1b[B");
  KeyDecoder decoder(bytes);
  EXPECT_FALSE(decoder.Fill(0));  // the unknown key gives nothing to take
  EXPECT_TRUE(decoder.Fill(200));
  EXPECT_EQ(decoder.Next(0), key::kExtended);
  EXPECT_TRUE(decoder.HasPending());  // the scan code waits, no byte needed
  EXPECT_EQ(decoder.Next(0), key::kDown);
  EXPECT_EQ(decoder.Next(0), std::nullopt);
}

// The keys decoded and what the decoder took the terminal's answer to say.
struct Decoded {
  std::vector<int> keys;
  std::optional<bool> drawsSixel;
};

Decoded DecodeAll(TimedBytes& bytes) {
  KeyDecoder decoder(bytes);
  Decoded out;
  while (std::optional<std::uint8_t> code = decoder.Next(1000)) out.keys.push_back(*code);
  EXPECT_TRUE(bytes.Empty()) << "bytes left undecoded";
  out.drawsSixel = decoder.DrawsSixel();
  return out;
}

// foot's answer, with a key typed before it and one after.
const std::string kAnswer = "\x1b[?62;4;22c";

TEST(KeyDecoder, TheTerminalsAnswerIsNeverKeys) {
  const struct {
    std::string answer;
    bool sixel;
  } answers[] = {{kAnswer, true}, {"\x1b[?1;2c", false}, {"\x1b[?63;1;2;4;6;9;15;16;22;28c", true}};
  for (const auto& a : answers) {
    TimedBytes bytes;
    bytes.At(0, "3" + a.answer + "\x1b[Bx");
    const Decoded d = DecodeAll(bytes);
    EXPECT_EQ(d.keys, (std::vector<int>{'3', 0, 80, 'x'})) << a.answer.substr(1);
    EXPECT_EQ(d.drawsSixel, a.sixel) << a.answer.substr(1);
  }
}

TEST(KeyDecoder, TheAnswerSplitAnywhereWithAPauseIsStillTheAnswer) {
  for (int pauseMs : {0, kEscapeWaitMs - 5, 30, 150, 900}) {
    for (std::size_t split = 1; split < kAnswer.size(); ++split) {
      TimedBytes bytes;
      bytes.At(0, "3" + kAnswer.substr(0, split)).At(pauseMs, kAnswer.substr(split) + "x");
      const Decoded d = DecodeAll(bytes);
      // Cut right after its ESC for longer than a typed ESC may wait, the
      // ESC is a key; the rest of the answer never is.
      const bool lonelyEscape = split == 1 && pauseMs > kEscapeWaitMs;
      const std::vector<int> expected =
          lonelyEscape ? std::vector<int>{'3', 27, 'x'} : std::vector<int>{'3', 'x'};
      EXPECT_EQ(d.keys, expected) << "split after " << split << " bytes, " << pauseMs << " ms between";
      EXPECT_EQ(d.drawsSixel, true) << "split after " << split << " bytes, " << pauseMs << " ms between";
    }
  }
}

TEST(KeyDecoder, TheAnswerInManyPiecesIsStillTheAnswer) {
  TimedBytes bytes;  // ESC [ together, then each byte on its own, each late
  int ms = 0;
  bytes.At(ms, kAnswer.substr(0, 2));
  for (char c : kAnswer.substr(2)) bytes.At(ms += 2 * kEscapeWaitMs, std::string(1, c));
  bytes.At(ms + 10, "\r");
  const Decoded d = DecodeAll(bytes);
  EXPECT_EQ(d.keys, (std::vector<int>{13}));
  EXPECT_EQ(d.drawsSixel, true);
}

TEST(KeyDecoder, AnAnswerThatNeverEndsGivesWayToTheNextKey) {
  const struct {
    const char* what;
    std::string after;
    std::vector<int> keys;
  } cases[] = {
      {"a letter", "q", {'q'}},
      {"an arrow", "\x1b[B", {0, 80}},
      {"Enter", "\r", {13}},
  };
  for (const auto& c : cases) {
    TimedBytes bytes;
    bytes.At(0, "\x1b[?62;4").At(500, c.after);
    const Decoded d = DecodeAll(bytes);
    EXPECT_EQ(d.keys, c.keys) << c.what;
    EXPECT_EQ(d.drawsSixel, std::nullopt) << c.what;
  }
}

TEST(KeyDecoder, OtherReportsAreSwallowedWithoutAnAnswer) {
  const Case cases[] = {
      {"\x1b[?1;2$yq", {'q'}},  // a mode report
      {"\x1b[?cq", {'q'}},      // no number: no answer
      {"\x1b[?6z;4cq", {';', '4', 'c', 'q'}},
  };
  for (const Case& c : cases) {
    TimedBytes bytes;
    bytes.At(0, c.bytes);
    const Decoded d = DecodeAll(bytes);
    EXPECT_EQ(d.keys, c.keys) << "ESC" << c.bytes.substr(1);
    EXPECT_EQ(d.drawsSixel, std::nullopt) << "ESC" << c.bytes.substr(1);
  }
}

TEST(KeyDecoder, AfterALoneEscapeABracketIsStillAKey) {
  TimedBytes bytes;  // ESC, then [ and x typed by hand
  bytes.At(0, "\x1b").At(kEscapeWaitMs + 15, "[").At(kEscapeWaitMs + 200, "x");
  EXPECT_EQ(DecodeAll(bytes).keys, (std::vector<int>{27, '[', 'x'}));
}

}  // namespace
}  // namespace mwq
