// Mawqitar: prayer times, Qibla and magnetic declination on an 80 x 25
// colour text screen.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "cli/command_line.h"
#include "platform/plugin_library.h"
#include "serve/server.h"

int main(int argc, char** argv) {
  using namespace mwq;
  // Subcommands for scripts are run, and bad usage refused, before anything
  // touches the terminal; the full-screen program is a plugin of its own.
  const CommandLineResult start = RunCommandLine(argc, argv);
  if (start.serve) {
    const serve::ServerOptions options{start.serve->listen, start.serve->folder, start.serve->accessLog,
                                       start.serve->settings};
    return serve::RunServer(options, std::cerr);
  }
  if (!start.fullScreen) return start.status;
  std::string error;
  auto* fullScreen = PluginFunction<int(const CommandLineResult*)>(ProgramPluginFolders(), "screen",
                                                                   "mwq_full_screen", error);
  if (fullScreen == nullptr) {
    std::fprintf(stderr, "mawqitar: the full-screen program cannot be started: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  return fullScreen(&start);
}

// The test build runs under LeakSanitizer. SDL loads libdbus, whose global
// state only dbus_shutdown() frees, and SDL never calls it: that one library
// is left out of the leak report, nothing of our own.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
