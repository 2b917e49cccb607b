#pragma once

#include <signal.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/delay.h"
#include "platform/fd_byte_source.h"
#include "platform/graphics_screen.h"
#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace mwq {

// What the event loop may sleep on for a key source: a descriptor that turns
// readable when input arrives (-1: none), and the longest it may sleep before
// the source must be looked at again (-1: no limit).
struct WaitPoint {
  int fd = -1;
  int maxSleepMs = -1;
};

// Somewhere keys come from: the terminal, a window.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Takes in whatever arrived, without waiting (a window is kept alive this
  // way), and gives the next DOS code, if any. The scan code of an extended
  // key follows its 0 at the next call.
  virtual std::optional<std::uint8_t> Poll() = 0;
  virtual WaitPoint WaitOn() const = 0;
};

// How the loop sleeps and tells the time: poll and the steady clock in the
// program, a scripted clock in tests.
class Waiter {
 public:
  virtual ~Waiter() = default;
  virtual std::int64_t NowMs() = 0;
  // Sleeps until a descriptor is readable, a signal comes or timeoutMs has
  // passed (negative: no limit).
  virtual void Wait(const std::vector<int>& fds, int timeoutMs) = 0;
};

// poll(2), letting the signals of `mask` in while it sleeps (the terminal's
// resize signal); no mask keeps the current one.
class PollWaiter : public Waiter {
 public:
  explicit PollWaiter(const sigset_t* mask = nullptr) : mask_(mask) {}
  std::int64_t NowMs() override;
  void Wait(const std::vector<int>& fds, int timeoutMs) override;

 private:
  const sigset_t* mask_;
};

// The key decoder over a descriptor's bytes: the terminal's keys.
class DecoderKeySource : public KeySource {
 public:
  explicit DecoderKeySource(int fd) : fd_(fd), bytes_(fd), decoder_(bytes_) {}
  std::optional<std::uint8_t> Poll() override { return decoder_.Next(0); }
  WaitPoint WaitOn() const override { return {fd_, -1}; }
  // The second half of an extended key already decoded.
  bool HasPending() const { return decoder_.HasPending(); }
  // The terminal's answer to the device-attributes question, once it came.
  std::optional<bool> DrawsSixel() const { return decoder_.DrawsSixel(); }
  // Waits at most timeoutMs for that answer; the keys read meanwhile are kept.
  std::optional<bool> AwaitDrawsSixel(int timeoutMs) { return decoder_.AwaitAnswer(timeoutMs); }
  // Bytes read from the descriptor by someone else, to be decoded first.
  void Preload(std::string_view bytes) {
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
      bytes_.Unget(static_cast<std::uint8_t>(*byte));
  }

 private:
  int fd_;
  FdByteSource bytes_;
  KeyDecoder decoder_;
};

// The program's Keyboard and Delay over every key source. Before it sleeps
// it shows the text screen and the graphics screen; while it sleeps it keeps
// looking at the sources (a window answers its expose and close events), and
// the keys that arrive wait in one queue, an extended key's two codes
// together. The first source added is taken first when several have keys.
class EventLoop : public Keyboard, public Delay {
 public:
  EventLoop(TextScreen& text, Waiter& waiter);

  void AddSource(KeySource& source);
  // Shown before every sleep while open. When it is found closed after being
  // open, `closed` runs (the text screen is to be drawn again in full) before
  // the text screen is shown.
  void SetGraphics(GraphicsScreen* graphics, std::function<void()> closed = {});
  // While `hidden` says so the text screen is not shown: the graphics are
  // drawn over the terminal itself, and the text comes back when they close.
  void HideTextWhile(std::function<bool()> hidden) { textHidden_ = std::move(hidden); }

  bool KeyPressed() override;             // takes in what arrived; never sleeps
  std::uint8_t ReadKey() override;        // a key waiting at once; else shows the screens and sleeps
  void Pause(int milliseconds) override;  // shows the screens; keys typed meanwhile wait
  void Flush();                           // shows the screens now

 private:
  void TakeIn();
  void Sleep(int limitMs);

  TextScreen& text_;
  Waiter& waiter_;
  std::vector<KeySource*> sources_;
  GraphicsScreen* graphics_ = nullptr;
  std::function<void()> graphicsClosed_;
  std::function<bool()> textHidden_;
  bool graphicsWasOpen_ = false;
  std::deque<std::uint8_t> keys_;
};

}  // namespace mwq
