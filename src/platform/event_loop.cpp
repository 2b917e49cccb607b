#include "platform/event_loop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

namespace mwq {

std::int64_t PollWaiter::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void PollWaiter::Wait(const std::vector<int>& fds, int timeoutMs) {
  std::vector<pollfd> polled;
  for (int fd : fds) polled.push_back({fd, POLLIN, 0});
  timespec timeout{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
  // An interrupted sleep (a resize) simply ends early: the loop looks again.
  ppoll(polled.data(), polled.size(), timeoutMs < 0 ? nullptr : &timeout, mask_);
}

EventLoop::EventLoop(TextScreen& text, Waiter& waiter) : text_(text), waiter_(waiter) {}

void EventLoop::AddSource(KeySource& source) { sources_.push_back(&source); }

void EventLoop::SetGraphics(GraphicsScreen* graphics, std::function<void()> closed) {
  graphics_ = graphics;
  graphicsClosed_ = std::move(closed);
  graphicsWasOpen_ = graphics_ && graphics_->IsOpen();
}

void EventLoop::Flush() {
  const bool open = graphics_ && graphics_->IsOpen();
  if (graphicsWasOpen_ && !open && graphicsClosed_) graphicsClosed_();
  graphicsWasOpen_ = open;
  if (!(open && textHidden_ && textHidden_())) text_.Flush();
  if (open) graphics_->Flush();
}

// Every source is emptied, so a descriptor left readable never cuts the next
// sleep short.
void EventLoop::TakeIn() {
  for (KeySource* source : sources_) {
    while (std::optional<std::uint8_t> code = source->Poll()) {
      keys_.push_back(*code);
      if (*code != key::kExtended) continue;
      if (std::optional<std::uint8_t> scan = source->Poll()) keys_.push_back(*scan);
    }
  }
}

void EventLoop::Sleep(int limitMs) {
  std::vector<int> fds;
  int timeout = limitMs;
  for (const KeySource* source : sources_) {
    const WaitPoint point = source->WaitOn();
    if (point.fd >= 0) fds.push_back(point.fd);
    if (point.maxSleepMs >= 0) timeout = timeout < 0 ? point.maxSleepMs : std::min(timeout, point.maxSleepMs);
  }
  waiter_.Wait(fds, timeout);
}

bool EventLoop::KeyPressed() {
  if (keys_.empty()) TakeIn();
  return !keys_.empty();
}

// Keys already taken in (a paste) are handed out at once, with no flush or
// system call between them: the screen is brought up to date only when the
// program would wait.
std::uint8_t EventLoop::ReadKey() {
  if (keys_.empty()) TakeIn();
  if (keys_.empty()) {
    Flush();
    for (;;) {
      TakeIn();
      if (!keys_.empty()) break;
      Sleep(-1);
    }
  }
  const std::uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

void EventLoop::Pause(int milliseconds) {
  Flush();
  if (milliseconds <= 0) return;
  const std::int64_t end = waiter_.NowMs() + milliseconds;
  for (std::int64_t now = waiter_.NowMs(); now < end; now = waiter_.NowMs()) {
    TakeIn();
    Sleep(static_cast<int>(end - now));
  }
}

}  // namespace mwq
