#pragma once

#include <string>

namespace mwq {

// `value` in decimal, zero-padded to `width` characters as printf's "%0*ld"
// gives it (the sign counts in the width), appended without printf's cost: a
// year's table writes some eight thousand numbers.
void AppendPadded(std::string& out, long value, int width = 1);

}  // namespace mwq
