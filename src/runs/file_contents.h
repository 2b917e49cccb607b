#pragma once

#include <string>

namespace mwq {

// A data file as the caller found it. The runs decode what was read; they
// never open a file themselves.
struct FileContents {
  enum class Found { kPresent, kMissing, kUnreadable };
  Found found = Found::kMissing;
  std::string bytes;  // the whole file when present
};

}  // namespace mwq
