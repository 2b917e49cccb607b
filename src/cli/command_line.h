#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mwq {

// The subcommands (day, month, year, qibla, towns, graph, map): parses argv,
// prints to standard output and standard error, and returns the exit status:
// 0 done, 1 a damaged atlas or settings file or output that could not be
// written, 2 bad usage. They only read the working folder; graph and map
// write the picture file named.
int RunCommandLine(int argc, char** argv);

// The same with the two streams given: the tests run it in-process.
int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace mwq
