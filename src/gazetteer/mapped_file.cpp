#include "gazetteer/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "gazetteer/gazetteer_trouble.h"

namespace mwq {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& why) {
  throw GazetteerTrouble(GazetteerTrouble::Kind::kMissing, path.string() + ": " + why);
}

// Closes the descriptor on every path out; the mapping outlives it.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

FileIdentity IdentityFrom(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Up to `size` bytes; fewer when the file was cut short meanwhile, which the
// reader's own size check then reports.
std::size_t ReadUpTo(int fd, std::uint8_t* into, std::size_t size, const std::filesystem::path& path) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, into + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(path, std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return IdentityFrom(st);
}

MappedFile::MappedFile(const std::filesystem::path& path, FileAccess access) {
  // O_NONBLOCK: a FIFO put in the file's place must not hang the open.
  const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) Fail(path, std::strerror(errno));
  struct stat st {};
  if (fstat(file.fd, &st) != 0) Fail(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) Fail(path, "not a regular file");
  identity_ = IdentityFrom(st);
  size_ = static_cast<std::size_t>(st.st_size);
  if (size_ == 0) return;  // nothing to map; the header check reports it
  if (access == FileAccess::kCopied) {
    copy_.reset(new std::uint8_t[size_]);
    size_ = ReadUpTo(file.fd, copy_.get(), size_, path);
    data_ = copy_.get();
    return;
  }
  void* at = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.fd, 0);
  if (at == MAP_FAILED) Fail(path, std::strerror(errno));
  data_ = static_cast<const std::uint8_t*>(at);
  mapped_ = true;
}

MappedFile::~MappedFile() {
  if (mapped_) munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace mwq
