#include "platform/key_decoder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace mwq {
namespace {

struct KeySequence {
  std::string_view bytes;  // after ESC, without modifier parameters
  std::uint8_t scanCode;
};

// The sequences of xterm, tmux, screen, rxvt and the linux console.
constexpr KeySequence kKeySequences[] = {
    {"[A", key::kUp},
    {"OA", key::kUp},
    {"[B", key::kDown},
    {"OB", key::kDown},
    {"[C", key::kRight},
    {"OC", key::kRight},
    {"[D", key::kLeft},
    {"OD", key::kLeft},
    {"[H", key::kHome},
    {"OH", key::kHome},
    {"[1~", key::kHome},
    {"[7~", key::kHome},
    {"[F", key::kEnd},
    {"OF", key::kEnd},
    {"[4~", key::kEnd},
    {"[8~", key::kEnd},
    {"[2~", key::kInsert},
    {"[3~", key::kDelete},
    {"[5~", key::kPgUp},
    {"[6~", key::kPgDn},
    {"OP", key::kF1},
    {"OQ", key::kF1 + 1},
    {"OR", key::kF1 + 2},
    {"OS", key::kF1 + 3},
    {"[11~", key::kF1},
    {"[12~", key::kF1 + 1},
    {"[13~", key::kF1 + 2},
    {"[14~", key::kF1 + 3},
    {"[15~", key::kF1 + 4},
    {"[17~", key::kF1 + 5},
    {"[18~", key::kF1 + 6},
    {"[19~", key::kF1 + 7},
    {"[20~", key::kF1 + 8},
    {"[21~", key::kF1 + 9},
    {"[[A", key::kF1},
    {"[[B", key::kF1 + 1},
    {"[[C", key::kF1 + 2},
    {"[[D", key::kF1 + 3},
    {"[[E", key::kF1 + 4},
    // xterm's F1-F4 with a modifier: ESC [ 1;2P.
    {"[P", key::kF1},
    {"[Q", key::kF1 + 1},
    {"[R", key::kF1 + 2},
    {"[S", key::kF1 + 3},
};

bool IsParameterByte(std::uint8_t b) { return b >= 0x20 && b <= 0x3F; }  // digits, ';', intermediates
bool IsFinalByte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool IsContinuationByte(std::uint8_t b) { return (b & 0xC0) == 0x80; }
bool IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

// The bytes a device-attributes answer may go on with after a pause: its
// parameters and its final 'c'. Anything else is a key again.
bool ContinuesAnswer(std::uint8_t b) { return IsDigit(b) || b == ';' || b == 'c'; }

constexpr int kSixelAttribute = 4;
constexpr std::size_t kLongestAnswer = 64;  // real answers are under 50 bytes

// A key with modifiers (ESC [ 1;5A, ESC O 5P, ESC [ 5;2~) is read as the
// plain key: before a letter every parameter is a modifier; before '~' the
// first one names the key.
std::string Normalise(char introducer, const std::string& parameters, std::uint8_t final) {
  std::string key = final == '~' ? parameters.substr(0, parameters.find(';')) : std::string();
  return std::string(1, introducer) + key + static_cast<char>(final);
}

}  // namespace

std::optional<bool> SixelOfAttributes(std::string_view parameters) {
  if (parameters.find_first_not_of("0123456789;") != std::string_view::npos ||
      parameters.find_first_of("0123456789") == std::string_view::npos)
    return std::nullopt;
  int value = 0;
  bool digits = false;
  for (std::size_t i = 0; i <= parameters.size(); ++i) {
    const char c = i < parameters.size() ? parameters[i] : ';';
    if (IsDigit(static_cast<std::uint8_t>(c))) {
      digits = true;
      value = value > 9999 ? value : value * 10 + (c - '0');
      continue;
    }
    if (digits && value == kSixelAttribute) return true;
    digits = false;
    value = 0;
  }
  return false;
}

std::uint8_t ScanCodeOfSequence(const std::string& sequence) {
  for (const KeySequence& entry : kKeySequences)
    if (entry.bytes == sequence) return entry.scanCode;
  return 0;
}

bool KeyDecoder::Fill(int timeoutMs) {
  // Bytes that decode to nothing (an unknown sequence) do not end the wait.
  while (pending_.empty()) {
    std::optional<std::uint8_t> byte = source_.Get(timeoutMs);
    if (!byte) return false;
    Decode(*byte);
  }
  return true;
}

std::optional<bool> KeyDecoder::AwaitAnswer(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
  // What has arrived already is read even when the time is up.
  while (!drawsSixel_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    std::optional<std::uint8_t> byte = source_.Get(static_cast<int>(std::max<long long>(0, left)));
    if (!byte) break;
    Decode(*byte);
  }
  return drawsSixel_;
}

std::optional<std::uint8_t> KeyDecoder::Next(int timeoutMs) {
  if (!Fill(timeoutMs)) return std::nullopt;
  std::uint8_t code = pending_.front();
  pending_.pop_front();
  return code;
}

void KeyDecoder::Decode(std::uint8_t first) {
  if (ContinueCut(first)) return;
  switch (first) {
    case 0x1B:
      return DecodeEscape();
    case '\r':
    case '\n':
      return pending_.push_back(key::kEnter);
    case 0x7F:
    case 0x08:
      return pending_.push_back(key::kBackspace);
    case 0x00:
      return;  // Ctrl+Space: a lone 0 would read as the start of an extended key
    default:
      break;
  }
  if (first < 0x80)
    pending_.push_back(first);  // printable ASCII, Tab and the other control keys
  else
    DecodeUtf8(first);
}

std::optional<std::uint8_t> KeyDecoder::NextOfSequence() { return source_.Get(kEscapeWaitMs); }

void KeyDecoder::DecodeEscape() {
  std::optional<std::uint8_t> next = NextOfSequence();
  if (next && (*next == '[' || *next == 'O')) return DecodeSequence(static_cast<char>(*next));
  // ESC on its own, or typed just before another key: that key stays a key.
  if (next) source_.Unget(*next);
  if (!next) cut_ = Cut::kAfterEscape;
  pending_.push_back(key::kEscape);
}

// A pause inside a terminal's answer: the next bytes may be its rest.
bool KeyDecoder::ContinueCut(std::uint8_t byte) {
  const Cut cut = cut_;
  cut_ = Cut::kNone;
  switch (cut) {
    case Cut::kNone:
      return false;
    case Cut::kAfterEscape: {  // "[?" after a lone ESC is an answer, not keys
      if (byte != '[') return false;
      std::optional<std::uint8_t> next = NextOfSequence();
      if (next == '?') return ReadAnswer(), true;
      if (next) source_.Unget(*next);
      return false;
    }
    case Cut::kAfterBracket:
      if (byte != '?') return false;
      return ReadAnswer(), true;
    case Cut::kInAnswer:
      if (!ContinuesAnswer(byte)) {
        answer_.clear();
        return false;
      }
      if (TakeAnswerByte(byte)) ReadAnswer();
      return true;
  }
  return false;
}

// After ESC [ ?: a terminal's report, never a key. A pause keeps what came
// for the rest to follow; a final byte ends it.
void KeyDecoder::ReadAnswer() {
  for (;;) {
    std::optional<std::uint8_t> b = NextOfSequence();
    if (!b) {
      cut_ = Cut::kInAnswer;
      return;
    }
    if (!TakeAnswerByte(*b)) return;
  }
}

// One byte of a report after ESC [ ?: true while more is to come. The
// answer to the device-attributes question ends in 'c'; other reports are
// swallowed like unknown keys.
bool KeyDecoder::TakeAnswerByte(std::uint8_t byte) {
  if (IsParameterByte(byte)) {
    if (answer_.size() < kLongestAnswer) answer_.push_back(static_cast<char>(byte));
    return true;
  }
  if (byte == 'c') {
    if (std::optional<bool> sixel = SixelOfAttributes(answer_)) drawsSixel_ = sixel;
  } else if (!IsFinalByte(byte)) {
    source_.Unget(byte);  // not part of it (a control key, a new ESC)
  }
  answer_.clear();
  return false;
}

void KeyDecoder::DecodeSequence(char introducer) {
  std::string parameters;
  std::optional<std::uint8_t> b = NextOfSequence();
  if (introducer == '[' && !b) {
    cut_ = Cut::kAfterBracket;
    return;
  }
  if (introducer == '[' && b == '?') return ReadAnswer();
  // The linux console's F1-F5: ESC [ [ A..E.
  if (introducer == '[' && b == '[') {
    b = NextOfSequence();
    if (!b) return;
    std::uint8_t scan = ScanCodeOfSequence(std::string("[[") + static_cast<char>(*b));
    if (scan != 0) pending_.insert(pending_.end(), {key::kExtended, scan});
    return;
  }
  while (b && IsParameterByte(*b)) {
    if (parameters.size() < 16) parameters.push_back(static_cast<char>(*b));
    b = NextOfSequence();
  }
  if (!b) return;  // cut short: drop what came
  if (!IsFinalByte(*b)) {
    source_.Unget(*b);  // not part of the sequence (a control key, a new ESC)
    return;
  }
  std::uint8_t scan = ScanCodeOfSequence(Normalise(introducer, parameters, *b));
  if (scan != 0) pending_.insert(pending_.end(), {key::kExtended, scan});
}

void KeyDecoder::DecodeUtf8(std::uint8_t lead) {
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4) return;  // a stray continuation or an invalid lead
  char32_t codePoint = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    std::optional<std::uint8_t> b = NextOfSequence();
    if (!b) return;
    if (!IsContinuationByte(*b)) {
      source_.Unget(*b);
      return;
    }
    codePoint = (codePoint << 6) | (*b & 0x3F);
  }
  constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[length]) return;  // overlong
  std::optional<std::uint8_t> byte = UnicodeToCp437(codePoint);
  // Glyphs of bytes below 128 (an arrow is ESC, a note is Enter) would pose
  // as control keys, so only the upper half is taken.
  if (byte && *byte >= 0x80) pending_.push_back(*byte);
}

}  // namespace mwq
