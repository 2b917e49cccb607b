#include "platform/terminal_capability.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace mwq {

namespace {
constexpr std::string_view kIntroducer = "\033[?";
constexpr int kSixelAttribute = 4;
}  // namespace

DeviceAttributesReply ParseDeviceAttributes(std::string_view bytes) {
  for (std::size_t start = bytes.find(kIntroducer); start != std::string_view::npos;
       start = bytes.find(kIntroducer, start + 1)) {
    bool sixel = false;
    bool digits = false;
    bool anyDigits = false;
    int value = 0;
    std::size_t i = start + kIntroducer.size();
    for (; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c >= '0' && c <= '9') {
        digits = anyDigits = true;
        value = value > 9999 ? value : value * 10 + (c - '0');
      } else if (c == ';' || c == 'c') {
        if (digits && value == kSixelAttribute) sixel = true;
        digits = false;
        value = 0;
        if (c == 'c') break;
      } else {
        break;
      }
    }
    if (i < bytes.size() && bytes[i] == 'c' && anyDigits) return {true, sixel, start, i + 1};
  }
  return {};
}

bool TerminalDrawsSixel(int inFd, int outFd, int timeoutMs, std::string& others) {
  constexpr std::string_view kQuery = "\033[c";
  if (write(outFd, kQuery.data(), kQuery.size()) != static_cast<ssize_t>(kQuery.size())) return false;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string received;
  for (;;) {
    const DeviceAttributesReply reply = ParseDeviceAttributes(received);
    if (reply.found) {
      others += received.substr(0, reply.begin);
      others += received.substr(reply.end);
      return reply.sixel;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    pollfd polled{inFd, POLLIN, 0};
    const int ready = poll(&polled, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char chunk[256];
    const ssize_t got = read(inFd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    received.append(chunk, static_cast<std::size_t>(got));
  }
  others += received;
  return false;
}

}  // namespace mwq
