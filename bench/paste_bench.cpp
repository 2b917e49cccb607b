#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/event_loop.h"
#include "platform/headless.h"
#include "platform/text_screen.h"
#include "program/program.h"
#include "ui/input_fields.h"

namespace mwq {
namespace {

constexpr std::size_t kPasteBytes = 10 * 1024 * 1024;
constexpr int kCustomLineLength = 60;  // the longest question's field

// Writes the paste and its Enter into the pipe as a terminal would pass it on.
void Paste(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// A 10 MB paste at the custom-line question: the field keeps its 60
// characters and the rest must go by at once, through the real event loop and
// key decoder reading a pipe.
void BM_PasteAtAQuestion(benchmark::State& state) {
  const std::string paste = std::string(kPasteBytes, 'x') + "\r";
  for (auto _ : state) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    TextScreen screen;
    PollWaiter waiter;
    EventLoop loop(screen, waiter);
    DecoderKeySource keys(pipeFds[0]);
    loop.AddSource(keys);
    HeadlessPrinter printer;
    Program p(screen, loop, loop, printer, ".");
    std::thread terminal(Paste, pipeFds[1], std::cref(paste));
    const std::string answer = ReadText(p, "", kCustomLineLength);
    terminal.join();
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (answer.size() != static_cast<std::size_t>(kCustomLineLength))
      state.SkipWithError("the field lost its text");
    benchmark::DoNotOptimize(answer);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paste.size()));
}
BENCHMARK(BM_PasteAtAQuestion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mwq
