#include "platform/plugin_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace mwq {

namespace {

constexpr const char* kPluginFolder = "lib/mawqitar";
constexpr const char* kVersionSymbol = "mwq_plugin_version";

// Closes the descriptor on every path out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// Why code from this file or folder could be another user's: writable by
// its group or by others, or owned by someone other than root or us (the
// checks sudo and ssh make of their files). A folder writable by all but
// sticky and root's (/tmp) lets no one else move what is in it.
std::optional<std::string> ForeignOwnership(const std::string& path, const struct stat& st) {
  if (st.st_uid != 0 && st.st_uid != geteuid())
    return path + " belongs to user " + std::to_string(st.st_uid) +
           ", neither root nor the user running the program";
  const bool stickyRootFolder = S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0 && st.st_uid == 0;
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !stickyRootFolder)
    return path + " is writable by others than its owner";
  return std::nullopt;
}

// The folders above the plugin, up to the root, each as the one above.
std::optional<std::string> ForeignFolder(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::canonical(file.parent_path(), ec);
  if (ec) return file.parent_path().string() + ": " + ec.message();
  while (true) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return folder.string() + ": " + std::strerror(errno);
    if (auto why = ForeignOwnership(folder.string(), st)) return why;
    if (folder == folder.root_path()) return std::nullopt;
    folder = folder.parent_path();
  }
}

bool ReadAt(int fd, void* into, std::size_t size, off_t at) {
  return pread(fd, into, size, at) == static_cast<ssize_t>(size);
}

// A library the loader would map past the file's end faults when touched: its
// header, its program headers and each load segment must lie in the file.
std::optional<std::string> ShortOfItsSegments(int fd, const std::string& path, off_t size) {
  ElfW(Ehdr) header{};
  if (!ReadAt(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return path + " is not a shared library";
  if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
      static_cast<std::uint64_t>(header.e_phoff) + std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)) >
          static_cast<std::uint64_t>(size))
    return path + " is cut short: its program headers run past its end";
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    if (!ReadAt(fd, &segment, sizeof segment, static_cast<off_t>(header.e_phoff + i * sizeof segment)))
      return path + " could not be read";
    if (segment.p_type == PT_LOAD &&
        static_cast<std::uint64_t>(segment.p_offset) + segment.p_filesz > static_cast<std::uint64_t>(size))
      return path + " is cut short: " + std::to_string(size) + " bytes where its segments need " +
             std::to_string(segment.p_offset + segment.p_filesz);
  }
  return std::nullopt;
}

// Every reason not to load the file: not a regular file (a FIFO would hang
// the loader), another user's, or shorter than what the loader maps.
std::optional<std::string> RefusalOf(const std::filesystem::path& path) {
  // O_NONBLOCK: a FIFO in the plugin's place must not hang the open.
  const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) return path.string() + ": " + std::strerror(errno);
  struct stat st {};
  if (fstat(file.fd, &st) != 0) return path.string() + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return path.string() + " is not a regular file";
  if (auto why = ForeignOwnership(path.string(), st)) return why;
  if (auto why = ForeignFolder(path)) return why;
  return ShortOfItsSegments(file.fd, path.string(), st.st_size);
}

void* Load(const std::filesystem::path& path, const char* symbol, std::string& error) {
  if (auto why = RefusalOf(path)) {
    error = *why;
    return nullptr;
  }
  // Kept to the end: its objects live as long as the program.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : path.string() + " could not be loaded";
    return nullptr;
  }
  // Entry points pass the program's own types: only the same build's plugin fits.
  const auto* version = static_cast<const char*>(dlsym(handle, kVersionSymbol));
  if (version == nullptr || std::strcmp(version, MAWQITAR_PLUGIN_VERSION) != 0) {
    error = path.string() + " is " +
            (version == nullptr ? "of no version" : "version " + std::string(version)) +
            ", not this program's " + MAWQITAR_PLUGIN_VERSION;
    dlclose(handle);
    return nullptr;
  }
  void* entry = dlsym(handle, symbol);
  if (entry == nullptr) error = path.string() + " is not this program's plugin (no " + symbol + ")";
  return entry;
}

}  // namespace

std::vector<std::filesystem::path> PluginFoldersOf(const std::filesystem::path& program) {
  const std::filesystem::path beside = program.parent_path();
  std::vector<std::filesystem::path> folders = {beside / kPluginFolder};
  // Installed, the plugins are in the lib/ beside bin/; a binary anywhere
  // else looks nowhere outside its own folder.
  if (beside.filename() == "bin") folders.push_back(beside.parent_path() / kPluginFolder);
  return folders;
}

std::vector<std::filesystem::path> ProgramPluginFolders() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return PluginFoldersOf(program);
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
    struct stat st {};
    // lstat: a dangling link or a FIFO is there too, and refused by name.
    if (lstat(path.c_str(), &st) != 0) continue;
    return Load(path, symbol, error);
  }
  std::string where;
  for (const std::filesystem::path& folder : folders)
    where += (where.empty() ? "" : " and ") + folder.string();
  error = file + " is not installed (looked for in " + where + ")";
  return nullptr;
}

}  // namespace mwq
