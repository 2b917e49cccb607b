#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/headless.h"
#include "program/program.h"

namespace mwq::test {

// Another run of the program working in the same folder, on headless
// back-ends of its own.
struct SecondProgram {
  explicit SecondProgram(const std::filesystem::path& folder)
      : program(screen, keys, delay, printer, folder) {}
  TextScreen screen;
  HeadlessKeyboard keys{&screen};
  HeadlessDelay delay;
  HeadlessPrinter printer;
  Program program;
};

// Runs the body in a child process, as another program would run beside the
// test's; returns the child, to be waited for with WaitForChild.
inline pid_t StartChild(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body() ? 0 : 1);
  return child;
}

// Whether the child ended well.
inline bool WaitForChild(pid_t child) {
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace mwq::test
