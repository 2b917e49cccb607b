#pragma once

#include <string>

namespace mwq {

// The one printer channel: a ready test and whole jobs handed to the spooler.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual bool Ready() = 0;
  // Each call is one job; false when the job could not be submitted.
  virtual bool SubmitText(const std::string& bytes) = 0;
  virtual bool SubmitRaw(const std::string& bytes) = 0;
};

}  // namespace mwq
