#pragma once

#include <string>

#include "platform/printer.h"

namespace mwq {

// The printer channel on the system's print spooler: the default destination
// of the CUPS client (lpoptions, LPDEST, or the server's default).
class CupsPrinter : public Printer {
 public:
  // A default destination exists, is not stopped and accepts jobs.
  bool Ready() override;
  // Each call is one job on the default destination; false when the spooler
  // did not take it.
  bool SubmitText(const std::string& bytes) override;
  bool SubmitRaw(const std::string& bytes) override;
  // A queue without a driver, the "Local Raw Printer" CUPS makes with no
  // model, passes raw bytes on; any other wants the picture.
  bool TakesRaw() override;
  bool SubmitPicture(const std::string& png, bool landscape) override;

 private:
  bool Submit(const std::string& bytes, const char* format);
};

}  // namespace mwq
