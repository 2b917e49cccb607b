#pragma once

#include <filesystem>
#include <string>

namespace mwq {

// How an output file the user named was written.
enum class OutputWrite {
  kWritten,
  kNotWritable,   // the file could not be made or written to the end
  kNotAFileKind,  // a folder, a socket, a block device: never replaced
};

// Writes bytes under a name the user gave. A regular file (or none) is
// replaced at once through a temporary file; a FIFO or a character device
// (/dev/stdout, a pipe) is written into as it is, never replaced by a file.
OutputWrite WriteOutputFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace mwq
