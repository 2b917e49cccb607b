#pragma once

#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/report_channel.h"

namespace mwq {

// The copy for "PRN": gathered whole and handed to the spooler as one text job
// when closed, so a report is never split over several jobs.
class PrinterChannel : public ReportChannel {
 public:
  explicit PrinterChannel(Printer& printer) : printer_(printer) {}
  ~PrinterChannel() override;  // submits what was gathered if Close was not called
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;

  void Write(std::string_view text) override { text_ += text; }
  bool Close() override;
  bool Abandon() override { return Close(); }  // paper holds no older copy to keep
  bool IsPrinter() const override { return true; }

 private:
  Printer& printer_;
  std::string text_;
  bool closed_ = false;
};

}  // namespace mwq
