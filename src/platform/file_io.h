#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace mwq {

// The whole file, or nothing when it cannot be opened or read. The file is
// opened without blocking and taken only when it is a regular file, so a FIFO
// or a device put in its place is refused at once; one larger than maxBytes
// is refused too.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = static_cast<std::size_t>(-1));

// Writes to a temporary file in the same folder and renames it over the old
// one, so a crash or a full disk never leaves a half-written file. On failure
// `error`, when given, is the errno of the step that failed.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, int* error = nullptr);

// A file written piece by piece that appears under its name only when
// committed; until then any old file of that name stays as it was. The file
// being written has no name at all where the file system allows it (a crash
// leaves nothing behind); elsewhere it is NAME.mwqtmpXXXXXX, which
// RemoveStaleTemporaryFiles clears away. A new file takes the umask; a file
// that replaces another keeps the old one's mode (and owner where allowed).
// A symbolic link is written through, as the shell's > does: the file it
// leads to is replaced in that file's own folder (made when the link
// dangles), and the link stays.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path path);
  ~AtomicFileWriter();  // discards an uncommitted file
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool Write(const std::string& bytes);
  bool Commit();  // flushes, closes and renames into place
  // As Commit, but never replaces a file: one that appeared under the name
  // since (another program's) stays, and TargetAppeared() tells so.
  bool CommitWithoutReplacing();
  bool TargetAppeared() const { return targetAppeared_; }
  // The errno of the first step that failed; 0 when none did.
  int Error() const { return error_; }

 private:
  bool OpenUnnamed();
  bool OpenNamed();
  void TakeOldFilesMode();
  bool Finish(bool replace);

  std::filesystem::path path_;
  std::string tempPath_;  // empty while the file has no name
  int fd_ = -1;
  bool failed_ = false;
  bool targetAppeared_ = false;
  int error_ = 0;
};

// Removes the temporary files a killed run of the program left in the folder
// (only names of the form NAME.mwqtmpXXXXXX).
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace mwq
