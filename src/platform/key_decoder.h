#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace mwq {

// Where the key decoder gets its bytes: the terminal in the program, a
// plain byte string in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte, waiting at most timeoutMs for it; nothing on timeout.
  virtual std::optional<std::uint8_t> Get(int timeoutMs) = 0;
  // Puts a byte back; the next Get returns it.
  virtual void Unget(std::uint8_t byte) = 0;
};

// How long the rest of an escape sequence may take to arrive: longer, and
// the ESC was typed on its own.
constexpr int kEscapeWaitMs = 25;

// The parameters of a device-attributes answer (what comes between ESC [ ?
// and its final c: "62;4;22"): true when they say the terminal draws sixel
// images (one of them is 4); nothing when they are no answer's (no number,
// other bytes).
std::optional<bool> SixelOfAttributes(std::string_view parameters);

// Turns terminal bytes into the key codes of the DOS keyboard: ordinary
// keys as their code page 437 byte, Enter 13, Backspace 8, Tab 9, ESC 27;
// cursor and function keys as 0 followed by their scan code. Sequences it
// does not know are swallowed whole.
//
// The terminal's answer to the device-attributes question (ESC [ ? Ps;...c)
// may come at any time and in pieces with pauses between them (a slow link):
// it is never read as keys, and what it says is kept for the program. Only
// an answer cut right after its ESC, by more than the escape wait, cannot be
// told from a typed ESC: the ESC is a key, the rest is still the answer.
class KeyDecoder {
 public:
  explicit KeyDecoder(ByteSource& source) : source_(source) {}

  // The next key code, reading bytes that arrive within timeoutMs (and the
  // rest of a sequence within kEscapeWaitMs); nothing when no key came.
  std::optional<std::uint8_t> Next(int timeoutMs);
  // Decodes what arrives within timeoutMs without taking it: true when a
  // key code is waiting for Next.
  bool Fill(int timeoutMs);
  // True when decoded codes are waiting (the scan code of an extended key).
  bool HasPending() const { return !pending_.empty(); }
  // The terminal's answer to the device-attributes question, once one came:
  // true when it draws sixel images. Nothing before an answer.
  std::optional<bool> DrawsSixel() const { return drawsSixel_; }
  // Reads and decodes what arrives until the answer has come or timeoutMs
  // has passed, whichever is first (what is there already is read even at
  // 0); the keys among it wait for Next.
  std::optional<bool> AwaitAnswer(int timeoutMs);

 private:
  // Where a sequence cut short by a pause stopped: the next byte may carry
  // a terminal's answer on.
  enum class Cut { kNone, kAfterEscape, kAfterBracket, kInAnswer };

  bool ContinueCut(std::uint8_t byte);
  void ReadAnswer();
  bool TakeAnswerByte(std::uint8_t byte);
  void Decode(std::uint8_t first);
  void DecodeEscape();
  void DecodeSequence(char introducer);
  void DecodeUtf8(std::uint8_t lead);
  std::optional<std::uint8_t> NextOfSequence();

  ByteSource& source_;
  std::deque<std::uint8_t> pending_;
  Cut cut_ = Cut::kNone;
  std::string answer_;  // the parameters of an answer still arriving
  std::optional<bool> drawsSixel_;
};

// The scan code of an escape sequence (the bytes after ESC, modifiers
// already removed: "[A", "OP", "[15~"), or 0 when the key is unknown.
std::uint8_t ScanCodeOfSequence(const std::string& sequence);

}  // namespace mwq
