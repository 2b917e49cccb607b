#pragma once

#include <filesystem>
#include <string_view>

#include "platform/file_io.h"
#include "platform/report_channel.h"

namespace mwq {

// A saved copy: written to a temporary file beside its name and renamed into
// place when closed, so an older file of that name survives until the new copy
// is complete. A copy the user did not agree to put over an old one never
// replaces a file of its name, not even one that appeared while it was written.
class FileChannel : public ReportChannel {
 public:
  explicit FileChannel(std::filesystem::path path, bool mayReplace = true)
      : path_(path), writer_(std::move(path)), mayReplace_(mayReplace) {}
  ~FileChannel() override;  // abandons a copy neither closed nor abandoned
  FileChannel(const FileChannel&) = delete;
  FileChannel& operator=(const FileChannel&) = delete;

  bool IsOpen() const { return writer_.IsOpen(); }
  void Write(std::string_view text) override;
  bool Close() override;
  bool Abandon() override;
  bool IsPrinter() const override { return false; }
  // The copy was kept out because a file of its name appeared meanwhile.
  bool NameTaken() const { return writer_.TargetAppeared(); }

 private:
  std::filesystem::path path_;
  AtomicFileWriter writer_;
  bool mayReplace_;
  bool closed_ = false;
  bool ok_ = true;
};

}  // namespace mwq
