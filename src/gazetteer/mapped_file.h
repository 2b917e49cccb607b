#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace mwq {

// Which file a name stood for, and as it was then: a file replaced, cut
// short or rewritten since differs in one of these.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::timespec modified{};
  std::timespec changed{};  // the inode's change: a file put back with its old times still differs
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};
// The file under the name now; nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// How a read-only data file is held while it is used.
enum class FileAccess {
  // Mapped: opening reads nothing, so only the pages a lookup touches are
  // read. A file cut short while mapped faults when touched, so a holder
  // that outlives a moment asks Changed() before each use.
  kMapped,
  // Copied into memory whole: nothing done to the file afterwards can reach
  // the copy.
  kCopied,
};

// A regular file's bytes, mapped or copied. Throws GazetteerTrouble
// (missing) when the file cannot be opened, is not a regular file or cannot
// be mapped or read.
class MappedFile {
 public:
  explicit MappedFile(const std::filesystem::path& path, FileAccess access = FileAccess::kMapped);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }
  const FileIdentity& Identity() const { return identity_; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::unique_ptr<std::uint8_t[]> copy_;
  FileIdentity identity_;
};

}  // namespace mwq
