#include "platform/plugin_library.h"

#include <dlfcn.h>

#include <system_error>

namespace mwq {

namespace {
constexpr const char* kPluginFolder = "lib/mawqitar";
}  // namespace

std::vector<std::filesystem::path> ProgramPluginFolders() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::filesystem::path beside = program.parent_path();
  return {beside / kPluginFolder, beside.parent_path() / kPluginFolder};
}

void* PluginEntry(const std::vector<std::filesystem::path>& folders, const std::string& name,
                  const char* symbol, std::string& error) {
  const std::string file = name + ".so";
  if (folders.empty()) {
    error = file + " cannot be looked for: the program's own path is unknown";
    return nullptr;
  }
  for (const std::filesystem::path& folder : folders) {
    const std::filesystem::path path = folder / file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    // Kept to the end: its objects live as long as the program.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      error = why != nullptr ? why : path.string() + " could not be loaded";
      return nullptr;
    }
    void* entry = dlsym(handle, symbol);
    if (entry == nullptr) error = path.string() + " is not this program's plugin (no " + symbol + ")";
    return entry;
  }
  std::string where;
  for (const std::filesystem::path& folder : folders)
    where += (where.empty() ? "" : " and ") + folder.string();
  error = file + " is not installed (looked for in " + where + ")";
  return nullptr;
}

}  // namespace mwq
