#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string_view>

namespace mwq {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

bool ReadAll(int fd, std::size_t maxBytes, std::string& out) {
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The file may have grown since it was measured.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) return false;
    out.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK: a FIFO put in the file's place must not hang the open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string contents;
  const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                  static_cast<std::uintmax_t>(st.st_size) <= maxBytes && ReadAll(fd, maxBytes, contents);
  close(fd);
  if (!ok) return std::nullopt;
  return contents;
}

namespace {

constexpr std::string_view kTempMarker = ".mwqtmp";
constexpr std::size_t kTempRandomLength = 6;  // as mkstemp's XXXXXX
constexpr int kNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as every program's new files

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? "." : folder;
}

std::string ProcSelfFd(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// NAME.mwqtmp and six random letters, fresh at each call.
std::string TemporaryName(const std::filesystem::path& path) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string candidate = path.string() + std::string(kTempMarker);
  for (std::size_t i = 0; i < kTempRandomLength; ++i) candidate += kLetters[pick(random)];
  return candidate;
}

// Gives the unnamed file open on fd a fresh NAME.mwqtmpXXXXXX; linkat never
// replaces a file, so a name already taken is simply tried again.
bool LinkUnderTemporaryName(int fd, const std::filesystem::path& path, std::string& name) {
  const std::string self = ProcSelfFd(fd);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = TemporaryName(path);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Puts the named file at temp under path unless something is there already.
// Where the file system knows no RENAME_NOREPLACE a hard link does the same.
bool RenameWithoutReplacing(const std::string& temp, const std::filesystem::path& path, bool& appeared) {
  if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) {
    appeared = true;
    return false;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (link(temp.c_str(), path.c_str()) != 0) {
    appeared = errno == EEXIST;
    return false;
  }
  unlink(temp.c_str());
  return true;
}

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit

// The file a chain of symbolic links ends at; nothing for a loop.
std::optional<std::filesystem::path> ThroughLinks(std::filesystem::path path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)) || ec) return path;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) return path;
    path = target.is_absolute() ? target : FolderOf(path) / target;
  }
  return std::nullopt;
}

// The rename is only durable once the folder's entry is on the disc too.
void SyncFolder(const std::filesystem::path& path) {
  const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  (void)fsync(folder);
  close(folder);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path path) {
  const std::optional<std::filesystem::path> target = ThroughLinks(std::move(path));
  if (!target) {
    error_ = ELOOP;
    return;
  }
  path_ = *target;
  if (!OpenUnnamed() && !OpenNamed()) {
    error_ = errno;
    return;
  }
  TakeOldFilesMode();
}

bool AtomicFileWriter::OpenUnnamed() {
  fd_ = open(FolderOf(path_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
  if (fd_ < 0) return false;  // a file system without unnamed files: fall back
  // The file is named at the end through /proc; without /proc it never could be.
  if (access(ProcSelfFd(fd_).c_str(), F_OK) == 0) return true;
  close(fd_);
  fd_ = -1;
  return false;
}

bool AtomicFileWriter::OpenNamed() {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string candidate = TemporaryName(path_);
    fd_ = open(candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    if (fd_ >= 0) {
      tempPath_ = std::move(candidate);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// A rewritten file keeps what its owner gave it: a 0600 atlas stays private.
void AtomicFileWriter::TakeOldFilesMode() {
  struct stat old {};
  if (stat(path_.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  // The owner is refused unless allowed; the mode still holds then. A mode
  // that cannot be set leaves the umask's, as for a new file.
  if (fchown(fd_, old.st_uid, old.st_gid) != 0) {
  }
  if (fchmod(fd_, old.st_mode & 07777) != 0) {
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ < 0) return;
  close(fd_);
  if (!tempPath_.empty()) unlink(tempPath_.c_str());
}

bool AtomicFileWriter::Write(const std::string& bytes) {
  if (fd_ < 0 || failed_) return false;
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      error_ = errno;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFileWriter::Commit() { return Finish(true); }

bool AtomicFileWriter::CommitWithoutReplacing() { return Finish(false); }

bool AtomicFileWriter::Finish(bool replace) {
  if (fd_ < 0) return false;
  // Each step's errno is kept when it is the first to fail.
  const auto noted = [this](bool step) {
    if (!step && error_ == 0) error_ = errno;
    return step;
  };
  bool ok = !failed_ && noted(fsync(fd_) == 0);
  bool placed = false;
  if (ok && tempPath_.empty()) {
    if (replace) {
      // An unnamed file gets a name only now, complete, and is renamed over
      // the old file at once: a link cannot replace an existing file.
      ok = noted(LinkUnderTemporaryName(fd_, path_, tempPath_));
    } else {
      // A link cannot replace a file, which is just what is wanted here.
      ok = noted(linkat(AT_FDCWD, ProcSelfFd(fd_).c_str(), AT_FDCWD, path_.c_str(), AT_SYMLINK_FOLLOW) == 0);
      targetAppeared_ = !ok && errno == EEXIST;
      placed = ok;
    }
  }
  ok = noted(close(fd_) == 0) && ok;
  fd_ = -1;
  if (ok && !placed) {
    ok = noted(replace ? std::rename(tempPath_.c_str(), path_.c_str()) == 0
                       : RenameWithoutReplacing(tempPath_, path_, targetAppeared_));
    placed = ok;
  }
  if (!placed && !tempPath_.empty()) unlink(tempPath_.c_str());
  if (placed) SyncFolder(path_);
  return ok;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::size_t marker = name.rfind(kTempMarker);
    if (marker == std::string::npos || marker == 0) continue;
    if (name.size() != marker + kTempMarker.size() + kTempRandomLength) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
  }
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, int* error) {
  AtomicFileWriter writer(path);
  const bool ok = writer.IsOpen() && writer.Write(bytes) && writer.Commit();
  if (error != nullptr) *error = writer.Error();
  return ok;
}

}  // namespace mwq
