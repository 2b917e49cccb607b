#pragma once

#include <filesystem>

namespace mwq {

// The per-user data folder, ${XDG_DATA_HOME:-~/.local/share}/mawqitar; a
// relative XDG_DATA_HOME is ignored, as the XDG rules ask. Empty when neither
// it nor HOME is set.
std::filesystem::path UserDataFolder(const char* xdgDataHome, const char* home);
std::filesystem::path UserDataFolder();

// Where the program works when --folder says nothing: the per-user folder
// for the installed program (its data folder exists beside its bin/), the
// current folder for a run from the build tree.
std::filesystem::path DefaultWorkingFolder();

}  // namespace mwq
