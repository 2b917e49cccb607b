#include "platform/file_channel.h"

#include <string>

namespace mwq {

FileChannel::~FileChannel() {
  if (!closed_) Close();
}

void FileChannel::Write(std::string_view text) {
  if (!writer_.Write(std::string(text))) ok_ = false;
}

bool FileChannel::Close() {
  if (closed_) return ok_;
  closed_ = true;
  // A copy with a failed write is not put in place: the old file stays.
  ok_ = ok_ && writer_.Commit();
  return ok_;
}

}  // namespace mwq
