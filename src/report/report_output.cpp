#include "report/report_output.h"

#include <memory>
#include <string>

#include "app/program.h"
#include "report/file_channel.h"
#include "report/printer_channel.h"
#include "ui/colours.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kPrinterWarningMs = 2000;
constexpr int kDiskWarningMs = 3000;

// The warning box over the top of the screen, then the window, cursor and
// background as they were, so the report goes on where it was.
void WarnCopyLost(Program& p, bool printer) {
  TextScreen& s = p.screen;
  const int left = s.WindowLeft(), top = s.WindowTop(), right = s.WindowRight(), bottom = s.WindowBottom();
  const int x = s.WhereX(), y = s.WhereY();
  DrawWarningBox(p, 46, 20, "WARNING !", 12,
                 printer ? "The Printer is not ready" : "Unable to write to disk");
  p.delay.Pause(printer ? kPrinterWarningMs : kDiskWarningMs);
  s.TextBackground(colour::kBlue);
  s.Window(left, top, right, bottom);
  s.GotoXY(x, y);
}

}  // namespace

void OpenReportOutput(Program& p) {
  CloseReportOutput(p);
  if (p.OutputTarget == "PRN") {
    p.ReportOutput = std::make_unique<PrinterChannel>(p.printer);
    p.LastIOResult = kIoOk;
    return;
  }
  auto file = std::make_unique<FileChannel>(p.FilePath(p.OutputTarget));
  if (!file->IsOpen()) {
    p.LastIOResult = kIoAccessDenied;
    return;
  }
  p.ReportOutput = std::move(file);
  p.LastIOResult = kIoOk;
}

void PrintText(Program& p, std::string_view text) {
  if (p.ReportOutput) p.ReportOutput->Write(text);
}

void PrintLine(Program& p, std::string_view text) {
  PrintText(p, text);
  PrintText(p, kLineEnd);
}

void PrintSpaces(Program& p, int n) {
  if (n > 0) PrintText(p, std::string(static_cast<std::size_t>(n), ' '));
}

void CloseReportOutput(Program& p) {
  if (!p.ReportOutput) return;
  std::unique_ptr<ReportChannel> copy = std::move(p.ReportOutput);
  const bool printer = copy->IsPrinter();
  if (copy->Close()) return;
  p.LastIOResult = printer ? kIoDeviceFault : kIoDiskWriteError;
  WarnCopyLost(p, printer);
}

}  // namespace mwq
