#pragma once

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>

#include "language/language.h"

namespace mwq {

struct CurrentRun;

namespace cli {

// The next subcommand's own options as typed.
struct NextArguments {
  std::string format;  // text (default) or json
  std::string now;     // ISO 8601; empty: the system clock
  bool wait = false;
};

void AddNextOptions(CLI::App& sub, NextArguments& arguments);

// The next prayer at the run's place after now: one line ("Asr 14:15 in
// 1:07") or one JSON object for status bars. The clock shown, and a --now
// without an offset, are the place's computed clock, or its IANA zone's
// when the run has one. With --wait the answer is written and flushed first,
// then the call returns only once the wall clock reaches that prayer's time;
// the text left to write is returned. UsageError for a --now that does not
// parse or lies outside 1900-2300.
std::string RunNext(CurrentRun& run, const NextArguments& arguments, std::ostream& out,
                    const Language& language);

}  // namespace cli
}  // namespace mwq
