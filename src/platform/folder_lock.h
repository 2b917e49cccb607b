#pragma once

#include <filesystem>

namespace mwq {

// An advisory lock (flock) on the working folder, held while a data file is
// read again, merged and rewritten, so that two programs saving in one folder
// take turns. The folder itself is locked because the files are replaced by
// rename and a lock on one would be lost with it. Where the file system
// refuses locks the save goes on without one.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace mwq
