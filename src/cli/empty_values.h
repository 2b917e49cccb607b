#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace mwq::cli {

// The message for the first option (or argument) of the parsed command line
// given an empty value, which would otherwise quietly mean its default.
std::optional<std::string> EmptyValueMessage(const CLI::App& app);

}  // namespace mwq::cli
