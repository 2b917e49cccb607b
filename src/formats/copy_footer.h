#pragma once

#include <string>

namespace mwq {

struct CurrentRun;

// The closing lines of every printed or saved copy: the program and its
// version (and the method, when the run names one), then a line of our own
// saying what the times are.
std::string CopyFooterLine(const CurrentRun& run);
std::string CopyFreeLine();

}  // namespace mwq
