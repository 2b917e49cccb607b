#include "platform/terminal_capability.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>

#include "platform/key_decoder.h"

namespace mwq {

namespace {
constexpr std::string_view kIntroducer = "\033[?";
}  // namespace

DeviceAttributesReply ParseDeviceAttributes(std::string_view bytes) {
  for (std::size_t start = bytes.find(kIntroducer); start != std::string_view::npos;
       start = bytes.find(kIntroducer, start + 1)) {
    const std::size_t first = start + kIntroducer.size();
    const std::size_t last = std::min(bytes.find_first_not_of("0123456789;", first), bytes.size());
    if (last == bytes.size() || bytes[last] != 'c') continue;
    if (std::optional<bool> sixel = SixelOfAttributes(bytes.substr(first, last - first)))
      return {true, *sixel, start, last + 1};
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
