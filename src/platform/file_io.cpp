#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string_view>

namespace mwq {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return contents.str();
}

namespace {

constexpr std::string_view kTempMarker = ".mwqtmp";
constexpr std::size_t kTempRandomLength = 6;  // mkstemp's XXXXXX
constexpr mode_t kFileMode = 0644;

std::string TempPattern(const std::filesystem::path& path) {
  return path.string() + std::string(kTempMarker) + std::string(kTempRandomLength, 'X');
}

// Gives the unnamed file open on fd a fresh NAME.mwqtmpXXXXXX; linkat never
// replaces a file, so a name already taken is simply tried again.
bool LinkUnderTemporaryName(int fd, const std::filesystem::path& path, std::string& name) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = path.string() + std::string(kTempMarker);
    for (std::size_t i = 0; i < kTempRandomLength; ++i) candidate += kLetters[pick(random)];
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path path) : path_(std::move(path)) {
  if (!OpenUnnamed()) OpenNamed();
}

bool AtomicFileWriter::OpenUnnamed() {
  std::filesystem::path folder = path_.parent_path();
  if (folder.empty()) folder = ".";
  fd_ = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kFileMode);
  if (fd_ < 0) return false;  // a file system without unnamed files: fall back
  (void)fchmod(fd_, kFileMode);
  return true;
}

bool AtomicFileWriter::OpenNamed() {
  std::string pattern = TempPattern(path_);
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  tempPath_ = pattern;
  (void)fchmod(fd_, kFileMode);
  return true;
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
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) return false;
  bool ok = !failed_ && fsync(fd_) == 0;
  if (ok && tempPath_.empty()) {
    // An unnamed file gets a name only now, complete, and is renamed over the
    // old file at once: a link cannot replace an existing file.
    ok = LinkUnderTemporaryName(fd_, path_, tempPath_);
  }
  ok = (close(fd_) == 0) && ok;
  fd_ = -1;
  if (ok) ok = std::rename(tempPath_.c_str(), path_.c_str()) == 0;
  if (!ok && !tempPath_.empty()) unlink(tempPath_.c_str());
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

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  AtomicFileWriter writer(path);
  return writer.IsOpen() && writer.Write(bytes) && writer.Commit();
}

}  // namespace mwq
