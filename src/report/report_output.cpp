#include "report/report_output.h"

#include <memory>
#include <string>

#include "platform/file_channel.h"
#include "platform/printer_channel.h"
#include "program/program.h"
#include "report/copy_warning.h"

namespace mwq {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The warning over the top of the screen, then the window and cursor as they
// were, so the report goes on where it was.
void WarnCopyLost(Program& p, CopyTrouble trouble) {
  TextScreen& s = p.screen;
  const int left = s.WindowLeft(), top = s.WindowTop(), right = s.WindowRight(), bottom = s.WindowBottom();
  const int x = s.WhereX(), y = s.WhereY();
  WarnAboutCopy(p, trouble);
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
  auto file = std::make_unique<FileChannel>(p.FilePath(p.OutputTarget), p.MayReplaceCopy);
  if (!file->IsOpen()) {
    p.LastIOResult = kIoAccessDenied;
    return;
  }
  p.ReportOutput = std::move(file);
  p.LastIOResult = kIoOk;
}

void PrintText(ReportCopy& p, std::string_view text) {
  if (p.ReportOutput) p.ReportOutput->Write(text);
}

void PrintLine(ReportCopy& p, std::string_view text) {
  PrintText(p, text);
  PrintText(p, kLineEnd);
}

void PrintSpaces(ReportCopy& p, int n) {
  if (n > 0) PrintText(p, std::string(static_cast<std::size_t>(n), ' '));
}

namespace {

void FinishReportOutput(Program& p, bool abandoned) {
  if (!p.ReportOutput) return;
  std::unique_ptr<ReportChannel> copy = std::move(p.ReportOutput);
  const bool printer = copy->IsPrinter();
  if (abandoned ? copy->Abandon() : copy->Close()) return;
  p.LastIOResult = printer ? kIoDeviceFault : kIoDiskWriteError;
  const auto* file = dynamic_cast<const FileChannel*>(copy.get());
  WarnCopyLost(p, printer                                ? CopyTrouble::kPrinterNotReady
                  : file != nullptr && file->NameTaken() ? CopyTrouble::kNameTaken
                                                         : CopyTrouble::kDiskNotWritable);
}

}  // namespace

void CloseReportOutput(Program& p) { FinishReportOutput(p, false); }

void AbandonReportOutput(Program& p) { FinishReportOutput(p, true); }

}  // namespace mwq
