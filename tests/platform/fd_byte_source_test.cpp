#include "platform/fd_byte_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/key_decoder.h"

namespace mwq {
namespace {

// The terminal's byte source over a pipe, with the real clock.
struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    close(fds[0]);
    if (fds[1] >= 0) close(fds[1]);
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  void CloseWriter() {
    close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

TEST(FdByteSource, ReadsUngetsAndTimesOut) {
  Pipe p;
  FdByteSource source(p.fds[0]);
  p.Send("ab");
  EXPECT_EQ(source.Get(0), 'a');
  source.Unget('z');
  EXPECT_EQ(source.Get(0), 'z');
  EXPECT_EQ(source.Get(0), 'b');
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(source.Get(30), std::nullopt);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
}

TEST(FdByteSource, EndOfInputMeansTheTerminalClosed) {
  Pipe p;
  FdByteSource source(p.fds[0]);
  p.Send("x");
  p.CloseWriter();
  EXPECT_EQ(source.Get(0), 'x');
  EXPECT_THROW(source.Get(0), TerminalClosed);
}

TEST(FdByteSource, LoneEscapeArrivesPromptly) {
  Pipe p;
  FdByteSource source(p.fds[0]);
  KeyDecoder decoder(source);
  p.Send("\x1b");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(decoder.Next(0), 27);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(kEscapeWaitMs - 5));
  EXPECT_LT(waited, std::chrono::milliseconds(150));  // slack for a loaded machine
  p.Send("\x1b[A");
  EXPECT_EQ(decoder.Next(0), 0);
  EXPECT_EQ(decoder.Next(0), 72);
}

}  // namespace
}  // namespace mwq
