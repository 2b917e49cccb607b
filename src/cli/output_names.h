#pragma once

#include <filesystem>
#include <string>

namespace mwq::cli {

// A usage error when an output name given with the option is one of the
// program's own data files of the folder or of the installed data.
void RefuseDataFileAsOutput(const std::string& option, const std::string& name,
                            const std::filesystem::path& folder);

}  // namespace mwq::cli
