#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "requests/convention_text.h"
#include "requests/user_config.h"
#include "runs/method_run.h"

namespace mwq {

// Where the full-screen program draws its graphics: the window, else the
// terminal (kDefault), only one of them, or nowhere.
enum class GraphicsMode { kDefault, kWindow, kTerminal, kNone };

// `serve` as typed: main hands it to the server, which checks the address.
struct ServeArguments {
  std::string listen = "127.0.0.1:8080";
  std::filesystem::path folder;
  bool accessLog = false;         // one line of JSON per request on standard error
  requests::UserConfig settings;  // the settings file's: what a request leaves out
};

// What the arguments ask of main.
struct CommandLineResult {
  CommandLineResult(std::optional<GraphicsMode> screen = std::nullopt, int exitStatus = 0,
                    ConventionChoice choice = {})
      : fullScreen(screen), status(exitStatus), conventions(choice) {}

  // Set when no subcommand was given: the full-screen program runs with this
  // choice of graphics. Otherwise main exits with `status`.
  std::optional<GraphicsMode> fullScreen;
  int status = 0;
  ConventionChoice conventions;  // the full-screen program's, for its whole session
  // Its convention options as typed: they stay over the settings file's.
  requests::ConventionArguments typedConventions;
  // The full-screen program's working folder; main creates the default one
  // when it is not there yet, never one given with --folder.
  std::filesystem::path folder{};
  bool folderGiven = false;
  // Set for `serve`: main runs the server with these.
  std::optional<ServeArguments> serve;
};

// Parses argv: without a subcommand (--graphics at most) it only says so;
// the subcommands (day, month, year, next, qibla, towns, graph, map, methods) it runs
// (serve only checked, for main to start),
// printing to standard output and standard error, with the exit status 0
// done, 1 a damaged atlas or settings file or output that could not be
// written, 2 bad usage. They only read the working folder; graph and map
// write the picture file named.
CommandLineResult RunCommandLine(int argc, char** argv);

// The same with the two streams given: the tests run it in-process.
CommandLineResult RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace mwq
