#pragma once

#include <filesystem>
#include <string_view>

#include "platform/file_io.h"
#include "platform/report_channel.h"

namespace mwq {

// A saved copy: written to a temporary file beside its name and renamed into
// place when closed, so an older file of that name survives until the new copy
// is complete.
class FileChannel : public ReportChannel {
 public:
  explicit FileChannel(std::filesystem::path path) : path_(path), writer_(std::move(path)) {}
  ~FileChannel() override;  // abandons a copy neither closed nor abandoned
  FileChannel(const FileChannel&) = delete;
  FileChannel& operator=(const FileChannel&) = delete;

  bool IsOpen() const { return writer_.IsOpen(); }
  void Write(std::string_view text) override;
  bool Close() override;
  bool Abandon() override;
  bool IsPrinter() const override { return false; }

 private:
  std::filesystem::path path_;
  AtomicFileWriter writer_;
  bool closed_ = false;
  bool ok_ = true;
};

}  // namespace mwq
