#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>

namespace mwq::fuzz {

// A check of the fuzzed code's promise; a failure is a finding like a crash.
inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  __sanitizer_print_stack_trace();
  std::abort();
}

}  // namespace mwq::fuzz
