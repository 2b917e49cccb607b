#pragma once

#include <cstdint>
#include <string_view>

namespace mwq {

struct Program;
struct ReportCopy;

// LastIOResult values of the report copy (the classic I/O result codes).
constexpr std::int16_t kIoOk = 0;
constexpr std::int16_t kIoAccessDenied = 5;      // the file cannot be created in the folder
constexpr std::int16_t kIoDiskWriteError = 101;  // the saved copy could not be completed
constexpr std::int16_t kIoDeviceFault = 160;     // the spooler refused the job

// Opens p.ReportOutput on p.OutputTarget ("PRN": the printer, else a file in
// the working folder), closing any copy still open. Sets p.LastIOResult.
void OpenReportOutput(Program& p);

// Writes to the open copy; nothing when no copy is open.
void PrintText(ReportCopy& copy, std::string_view text);
// The text and a CR LF line end.
void PrintLine(ReportCopy& copy, std::string_view text = {});
// n spaces; nothing when n <= 0.
void PrintSpaces(ReportCopy& copy, int n);

// Finishes the open copy, also one left unfinished by ESC, so what was written
// stays. When it does not reach its destination, says so in the warning box and
// sets p.LastIOResult. Nothing when no copy is open.
void CloseReportOutput(Program& p);

// The same for a copy the user abandoned by ESC: what was written is kept
// where it replaces nothing, and an existing file of that name stays as it was.
void AbandonReportOutput(Program& p);

}  // namespace mwq
