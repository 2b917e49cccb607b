#pragma once

#include <filesystem>
#include <string>

namespace mwq::cli {

// A usage error when an output name given with the option is one of the
// program's own data files of the folder or of the installed data.
void RefuseDataFileAsOutput(const std::string& option, const std::string& name,
                            const std::filesystem::path& folder);

// The bytes written whole under the name given with --output (a FIFO or a
// device taken as it is); FileTrouble naming the file, saying what it holds,
// when not.
void WriteOutputOption(const std::string& name, const std::string& bytes, const std::string& what);

}  // namespace mwq::cli
