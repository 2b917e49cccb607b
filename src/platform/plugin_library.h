#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/graphics_screen.h"

namespace mwq {

// Where the program's plugins are looked for, in turn: lib/mawqitar beside
// the program (the build tree) and, when the program is in a folder named
// bin, beside that folder (installed). Found from the program's own path
// only, never from the environment or the working folder, so nothing from
// outside chooses what code is loaded.
std::vector<std::filesystem::path> ProgramPluginFolders();
std::vector<std::filesystem::path> PluginFoldersOf(const std::filesystem::path& program);

// The entry point `symbol` of the plugin <name>.so in the first of `folders`
// that holds it, loaded when first asked for and kept to the end; nullptr,
// with `error` saying why, when it cannot be had. A plugin is refused unless
// it is a regular file as long as its load segments, neither it nor a folder
// above it is another user's or writable by others, and it exports this
// build's version. A failure is not kept: the
// next call tries again, so a plugin put back is used.
void* PluginEntry(const std::vector<std::filesystem::path>& folders, const std::string& name,
                  const char* symbol, std::string& error);

// The same entry point as the function it is: `Function` is its type, as
// the plugin and the program, built together from one tree, both know it.
template <class Function>
Function* PluginFunction(const std::vector<std::filesystem::path>& folders, const std::string& name,
                         const char* symbol, std::string& error) {
  return reinterpret_cast<Function*>(PluginEntry(folders, name, symbol, error));
}

// The window plugin's parts: the SDL2 window and the keys typed into it.
class WindowPlugin {
 public:
  virtual ~WindowPlugin() = default;
  virtual GraphicsBackend& Window() = 0;
  virtual KeySource& Keys() = 0;
};

}  // namespace mwq
