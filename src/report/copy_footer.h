#pragma once

#include <string>

namespace mwq {

// The closing lines of every printed or saved copy: the program and its
// version, then a line of our own saying what the times are.
std::string CopyFooterLine();
std::string CopyFreeLine();

}  // namespace mwq
