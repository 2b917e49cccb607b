#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>

#include "platform/key_decoder.h"

namespace mwq {

// The terminal went away under the program: its input ended or failed.
class TerminalClosed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bytes read from a file descriptor (the terminal's input), a chunk at a
// time. Throws TerminalClosed at the end of the input, which a terminal
// only reaches when it has closed.
class FdByteSource : public ByteSource {
 public:
  explicit FdByteSource(int fd) : fd_(fd) {}

  std::optional<std::uint8_t> Get(int timeoutMs) override;
  void Unget(std::uint8_t byte) override { buffer_.push_front(byte); }
  bool HasBuffered() const { return !buffer_.empty(); }

 private:
  bool WaitReadable(int timeoutMs);

  int fd_;
  std::deque<std::uint8_t> buffer_;
};

}  // namespace mwq
