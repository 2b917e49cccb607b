#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/delay.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/text_screen.h"

namespace mwq {

// Thrown by the scripted keyboard when the program waits for a key and none
// is left: the test's way of seeing that a screen now waits.
class KeysExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Scripted keys for tests. Keys queued with Type/Press/Extended reach the
// program only when it blocks in ReadKey; keys queued with TypeAhead are
// also seen by KeyPressed, as if pressed while the program was busy.
// Running out of keys throws, so a test never hangs.
class HeadlessKeyboard : public Keyboard {
 public:
  explicit HeadlessKeyboard(const TextScreen* screen = nullptr) : screen_(screen) {}

  HeadlessKeyboard& Type(std::string_view keys);
  HeadlessKeyboard& Press(std::uint8_t code);
  HeadlessKeyboard& Extended(std::uint8_t scanCode);
  HeadlessKeyboard& TypeAhead(std::uint8_t code);
  // Keys read before every key queued so far.
  HeadlessKeyboard& TypeFirst(std::string_view keys);

  bool KeyPressed() override;
  std::uint8_t ReadKey() override;
  std::size_t Remaining() const { return keys_.size(); }

 private:
  struct ScriptedKey {
    std::uint8_t code;
    bool typedAhead;
  };
  std::deque<ScriptedKey> keys_;
  const TextScreen* screen_;
};

class HeadlessDelay : public Delay {
 public:
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
  std::vector<int> pauses;
};

class HeadlessPrinter : public Printer {
 public:
  bool Ready() override { return ready; }
  bool SubmitText(const std::string& bytes) override;
  bool SubmitRaw(const std::string& bytes) override;
  bool TakesRaw() override { return takesRaw; }
  bool SubmitPicture(const std::string& png, bool landscape) override;

  bool ready = true;
  bool accepts = true;
  bool takesRaw = true;
  std::vector<std::string> textJobs;
  std::vector<std::string> rawJobs;
  struct PictureJob {
    std::string png;
    bool landscape;
  };
  std::vector<PictureJob> pictureJobs;
};

// The screen as text, one line per row, for failure messages.
std::string ScreenDump(const TextScreen& screen);

}  // namespace mwq
