#pragma once

#include <stdexcept>
#include <utility>

#include "requests/bad_parameter.h"

namespace mwq::cli {

// Exit statuses of the subcommands.
constexpr int kExitOk = 0;
constexpr int kExitFileTrouble = 1;  // a damaged atlas or settings file, or output that could not be written
constexpr int kExitUsage = 2;        // the command line itself is wrong

// Bad usage: the message goes to standard error and the status is 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `parse()` with a bad parameter's message as bad usage.
template <typename Parse>
auto AsUsage(Parse&& parse) {
  try {
    return std::forward<Parse>(parse)();
  } catch (const requests::BadParameter& e) {
    throw UsageError(e.what());
  }
}

// A file the command needs is damaged or unreadable: status 1.
class FileTrouble : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace mwq::cli
