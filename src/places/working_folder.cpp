#include "places/working_folder.h"

#include <cstdlib>
#include <system_error>

#include "places/data_files.h"

namespace mwq {

std::filesystem::path UserDataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome == '/') return std::filesystem::path(xdgDataHome) / "mawqitar";
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "mawqitar";
  return {};
}

std::filesystem::path UserDataFolder() {
  return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path DefaultWorkingFolder() {
  const std::filesystem::path installed = InstalledDataFolder();
  std::error_code ec;
  if (installed.empty() || !std::filesystem::is_directory(installed, ec)) return ".";
  const std::filesystem::path user = UserDataFolder();
  return user.empty() ? std::filesystem::path(".") : user;
}

}  // namespace mwq
