/*
 * Plays a scripted keyboard and records print jobs in memory. Keys wait in one queue that ReadKey
 * empties from the front; when it is empty, ReadKey throws, adding a dump of the screen if it has
 * one.
 */
#include "platform/headless.h"

#include <stdexcept>

namespace mwq {

HeadlessKeyboard& HeadlessKeyboard::Type(std::string_view keys) {
  for (char c : keys) keys_.push_back({static_cast<std::uint8_t>(c), false});
  return *this;
}

HeadlessKeyboard& HeadlessKeyboard::Press(std::uint8_t code) {
  keys_.push_back({code, false});
  return *this;
}

// Takes two ReadKey calls to consume: the prefix first, then the scan code.
HeadlessKeyboard& HeadlessKeyboard::Extended(std::uint8_t scanCode) {
  keys_.push_back({key::kExtended, false});
  keys_.push_back({scanCode, false});
  return *this;
}

HeadlessKeyboard& HeadlessKeyboard::TypeAhead(std::uint8_t code) {
  keys_.push_back({code, true});
  return *this;
}

HeadlessKeyboard& HeadlessKeyboard::TypeFirst(std::string_view keys) {
  // Each push lands in front of the last, so the text is walked backwards: for "ab", b goes in
  // first and a ends up ahead of it.
  for (auto c = keys.rbegin(); c != keys.rend(); ++c)
    keys_.push_front({static_cast<std::uint8_t>(*c), false});
  return *this;
}

// True only while a TypeAhead key is at the front; other queued keys stay unseen by polling, yet
// ReadKey still returns them.
bool HeadlessKeyboard::KeyPressed() { return !keys_.empty() && keys_.front().typedAhead; }

std::uint8_t HeadlessKeyboard::ReadKey() {
  if (keys_.empty()) {
    std::string message = "the scripted keys ran out: the program waits for another key";
    if (screen_ != nullptr) message += "; the screen was:\n" + ScreenDump(*screen_);
    throw KeysExhausted(message);
  }
  std::uint8_t code = keys_.front().code;
  keys_.pop_front();
  return code;
}

bool HeadlessPrinter::SubmitText(const std::string& bytes) {
  if (!accepts) return false;
  textJobs.push_back(bytes);
  return true;
}

bool HeadlessPrinter::SubmitRaw(const std::string& bytes) {
  if (!accepts) return false;
  rawJobs.push_back(bytes);
  return true;
}

bool HeadlessPrinter::SubmitPicture(const std::string& png, bool landscape) {
  if (!accepts) return false;
  pictureJobs.push_back({png, landscape});
  return true;
}

std::string ScreenDump(const TextScreen& screen) {
  std::string dump;
  for (int row = 1; row <= kScreenRows; ++row) dump += screen.RowText(row) + "\n";
  return dump;
}

}  // namespace mwq
