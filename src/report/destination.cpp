#include "report/destination.h"

#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "program/program.h"
#include "records/ascii_case.h"
#include "report/copy_warning.h"
#include "report/report_output.h"
#include "report/saved_file_name.h"
#include "ui/input_fields.h"

namespace mwq {

namespace {

constexpr int kQuestionRow = 8;

void ChoosePrinter(Program& p) {
  p.OutputTarget = "PRN";
  if (PrinterReady(p.printer)) return;
  WarnAboutCopy(p, CopyTrouble::kPrinterNotReady);
  p.OutputTarget.clear();
}

// Whether the copy could be written, without touching a file of that name: an
// old copy stays whole until the new one replaces it.
bool CanWriteCopy(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  AtomicFileWriter probe(path);  // a temporary file beside it, removed again
  return probe.IsOpen();
}

// Two places can share a file name (GREENWOOD and GREENWICH both save
// GREENW.JAN): an existing file is replaced only when the user says so.
bool MayReplace(Program& p, const std::string& name) {
  std::error_code ec;
  const auto type = std::filesystem::symlink_status(p.FilePath(name), ec).type();
  p.MayReplaceCopy = false;
  // Nothing to lose, or nothing that could be replaced (a folder): no question.
  if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::directory)
    return true;
  p.screen.Write(name + " already exists. Replace it (Y/N) ? ");
  const char answer = ReadYesNo(p, EnterAnswers::kNo);
  p.EscapeFlag = 0;  // ESC keeps the old file; the report goes on on the screen
  p.MayReplaceCopy = answer == 'Y';
  return p.MayReplaceCopy;
}

void ChooseFile(Program& p, RunKind kind) {
  const std::string name = SavedFileName(p.Place.name, kind, p.CurrentDate.day, p.CurrentDate.month);
  p.screen.WriteLn("Data will be saved as a file called " + name);
  if (!MayReplace(p, name)) {
    p.OutputTarget.clear();
    p.LastIOResult = kIoOk;
    return;
  }
  p.OutputTarget = name;
  p.LastIOResult = CanWriteCopy(p.FilePath(name)) ? kIoOk : kIoAccessDenied;
  if (p.LastIOResult == kIoOk) return;
  p.OutputTarget.clear();
  WarnAboutCopy(p, CopyTrouble::kDiskNotWritable);
}

}  // namespace

bool PrinterReady(Printer& printer) { return printer.Ready(); }

void AskDestination(Program& p, RunKind kind) {
  p.screen.ClrScr();
  p.screen.GotoXY(1, kQuestionRow);
  p.screen.WriteLn("Printout (P),   Save to Disc (D)   or   Screen Only (ENTER) ? ");
  for (;;) {
    const std::uint8_t k = p.keyboard.ReadKey();
    if (k == key::kExtended) {
      p.keyboard.ReadKey();  // the scan code: no extended key answers
      continue;
    }
    switch (UpperCaseKey(k)) {
      case 'P':
        return ChoosePrinter(p);
      case 'D':
        return ChooseFile(p, kind);
      case key::kEnter:
        p.OutputTarget.clear();
        return;
      case key::kEscape:
        p.EscapeFlag = 1;
        return;
      default:
        break;
    }
  }
}

}  // namespace mwq
