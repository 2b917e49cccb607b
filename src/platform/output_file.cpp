#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_io.h"

namespace mwq {

namespace {

bool WriteAllTo(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A FIFO waits for its reader, as any program writing into one does.
OutputWrite WriteIntoAsItIs(const std::filesystem::path& path, const std::string& bytes, int& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = errno;
    return OutputWrite::kNotWritable;
  }
  struct stat st {};
  // Checked again on what was opened: the name may have changed meanwhile.
  const bool stream = fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode));
  const bool ok = stream && WriteAllTo(fd, bytes);
  if (stream && !ok) error = errno;
  const bool closed = close(fd) == 0;
  if (ok && !closed) error = errno;
  if (!stream) return OutputWrite::kNotAFileKind;
  return ok && closed ? OutputWrite::kWritten : OutputWrite::kNotWritable;
}

}  // namespace

OutputWrite WriteOutputFile(const std::filesystem::path& path, const std::string& bytes, int* error) {
  int why = 0;
  OutputWrite result = OutputWrite::kNotWritable;
  struct stat st {};
  // stat follows a link: what it leads to decides.
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    result = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) ? WriteIntoAsItIs(path, bytes, why)
                                                         : OutputWrite::kNotAFileKind;
  } else if (WriteFileAtomically(path, bytes, &why)) {
    result = OutputWrite::kWritten;
  }
  if (error != nullptr) *error = why;
  return result;
}

std::string NotWrittenText(int error) {
  return error == 0 ? "could not be written" : std::string("could not be written: ") + std::strerror(error);
}

}  // namespace mwq
