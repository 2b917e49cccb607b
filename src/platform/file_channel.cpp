#include "platform/file_channel.h"

#include <string>

namespace mwq {

FileChannel::~FileChannel() {
  if (!closed_) Abandon();
}

void FileChannel::Write(std::string_view text) {
  if (!writer_.Write(std::string(text))) ok_ = false;
}

bool FileChannel::Close() {
  if (closed_) return ok_;
  closed_ = true;
  // A copy with a failed write is not put in place: the old file stays.
  ok_ = ok_ && (mayReplace_ ? writer_.Commit() : writer_.CommitWithoutReplacing());
  return ok_;
}

bool FileChannel::Abandon() {
  if (closed_) return ok_;
  std::error_code ec;
  const bool oldFileThere =
      std::filesystem::symlink_status(path_, ec).type() != std::filesystem::file_type::not_found;
  if (!oldFileThere) return Close();
  closed_ = true;  // the writer discards the part-written copy; the old file stays
  return true;
}

}  // namespace mwq
