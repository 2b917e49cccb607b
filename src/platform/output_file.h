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
// replaced at once through a temporary file, through a symbolic link to the
// file it leads to; a FIFO or a character device (/dev/stdout, a pipe) is
// written into as it is, never replaced by a file. When not written, `error`
// (when given) is the errno of the step that failed, 0 when none says.
OutputWrite WriteOutputFile(const std::filesystem::path& path, const std::string& bytes,
                            int* error = nullptr);

// "could not be written", and why when the errno says: "could not be
// written: No space left on device".
std::string NotWrittenText(int error);

}  // namespace mwq
