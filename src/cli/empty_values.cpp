#include "cli/empty_values.h"

#include <CLI/CLI.hpp>

namespace mwq::cli {

std::optional<std::string> EmptyValueMessage(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_type_size_max() == 0) continue;  // a flag takes no value
    for (const std::string& value : option->results()) {
      if (value.empty())
        return option->get_name(false, true) +
               ": the value is empty; give one, or leave the option out for its default";
    }
  }
  for (const CLI::App* sub : app.get_subcommands()) {
    if (std::optional<std::string> message = EmptyValueMessage(*sub)) return message;
  }
  return std::nullopt;
}

}  // namespace mwq::cli
