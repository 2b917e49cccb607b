#include "platform/fd_byte_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace mwq {

std::optional<std::uint8_t> FdByteSource::Get(int timeoutMs) {
  if (buffer_.empty()) {
    if (!WaitReadable(timeoutMs)) return std::nullopt;
    std::uint8_t chunk[4096];  // a paste arrives in few reads
    ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n == 0) throw TerminalClosed("the terminal has closed");
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) return std::nullopt;
      throw TerminalClosed(std::string("cannot read the terminal: ") + std::strerror(errno));
    }
    buffer_.insert(buffer_.end(), chunk, chunk + n);
  }
  std::uint8_t byte = buffer_.front();
  buffer_.pop_front();
  return byte;
}

// A signal (a resize, a stop and continue) must not cut the wait short, or
// the key decoder would take the start of a sequence for a lone ESC.
bool FdByteSource::WaitReadable(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  pollfd p{fd_, POLLIN, 0};
  int wait = timeoutMs;
  for (;;) {
    int ready = poll(&p, 1, wait);
    if (ready > 0) return true;  // readable, or hung up: read tells which
    if (ready == 0) return false;
    if (errno != EINTR)
      throw TerminalClosed(std::string("cannot wait for the terminal: ") + std::strerror(errno));
    if (timeoutMs < 0) continue;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    wait = static_cast<int>(left);
  }
}

}  // namespace mwq
