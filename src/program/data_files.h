#pragma once

#include <filesystem>
#include <string_view>

#include "places/data_files.h"

namespace mwq {

struct Program;

// DataFilePath for the program's working folder and the installed folder.
std::filesystem::path DataFilePath(const Program& p, std::string_view name);

}  // namespace mwq
