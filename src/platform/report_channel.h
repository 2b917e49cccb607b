#pragma once

#include <string_view>

namespace mwq {

// The open printed or saved copy of a report.
class ReportChannel {
 public:
  virtual ~ReportChannel() = default;
  virtual void Write(std::string_view text) = 0;
  // Finishes the copy: hands the job to the spooler or puts the file in place.
  // False when the copy did not reach its destination.
  virtual bool Close() = 0;
  // Finishes a copy the user abandoned part-way (ESC): what was written stays
  // where nothing would be lost by it, but never replaces an existing file.
  // False when what was to stay did not reach its destination.
  virtual bool Abandon() = 0;
  // True for the printer, false for a file: chooses the wording of a failure.
  virtual bool IsPrinter() const = 0;
};

}  // namespace mwq
