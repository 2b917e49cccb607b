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
  // Whether a raw job reaches the printer as it is. A queue with a driver
  // (a driverless IPP printer, say) refuses or garbles raw bytes and takes a
  // picture instead, which the spooler converts for the printer.
  virtual bool TakesRaw() = 0;
  // A PNG picture as one job, turned a quarter turn when landscape.
  virtual bool SubmitPicture(const std::string& png, bool landscape) = 0;
};

}  // namespace mwq
