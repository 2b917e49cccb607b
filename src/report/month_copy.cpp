#include "report/month_copy.h"

#include <string>

#include "formats/month_copy_text.h"
#include "platform/read_line.h"
#include "program/program.h"
#include "report/report_output.h"
#include "ui/colours.h"
#include "ui/input_fields.h"

namespace mwq {

namespace {

constexpr std::size_t kCustomLineMax = 60;

// The layout the copy was opened with.
MonthCopyLayout LayoutOf(const ReportCopy& copy) {
  return {copy.TableMargin, copy.MonthHeading, copy.MonthRule};
}

void PrintLines(ReportCopy& copy, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) PrintLine(copy, line);
}

}  // namespace

bool AskCustomLine(Program& p) {
  TextScreen& s = p.screen;
  s.WriteLn();
  s.Write("Do you want a custom line of text which will appear at top of table? (Y/N)");
  if (ReadChoice(p, 'Y', 'N', 'N') != 'Y') return false;
  s.WriteLn();
  s.WriteLn("The current custom line is:");
  s.WriteLn();
  s.TextColor(colour::kYellow);
  s.WriteLn(p.Settings.customLine);
  s.WriteLn();
  s.TextColor(colour::kWhite);
  s.WriteLn("Press ENTER to keep or enter a new line of text, maximum 60 characters:");
  s.WriteLn();
  s.TextColor(colour::kYellow);
  const std::string typed = ReadLine(s, p.keyboard, kCustomLineMax);
  if (!typed.empty()) p.Settings.customLine = typed;
  s.TextColor(colour::kWhite);
  return true;
}

void WriteMonthCopyHeader(Program& p, const ReportDay& day, bool wantCustom) {
  OpenReportOutput(p);
  if (p.LastIOResult != kIoOk) return;
  WriteMonthCopyHeaderLines(p, p, day, wantCustom);
}

void WriteMonthCopyHeaderLines(const CurrentRun& run, ReportCopy& copy, const ReportDay& day,
                               bool wantCustom) {
  copy.TableMargin = MonthCopyLayoutOf(run.Settings).margin;
  PrintLines(copy, MonthCopyHeaderLines(run, LayoutOf(copy), day, wantCustom));
}

void WriteMonthCopyRow(const CurrentRun& run, ReportCopy& copy, const ReportDay& day) {
  if (copy.ReportOutput) PrintLine(copy, MonthCopyRowLine(run, LayoutOf(copy), day));
}

void WriteMonthCopyEnd(Program& p) {
  if (!p.ReportOutput) return;
  WriteMonthCopyEndLines(p, p);
  CloseReportOutput(p);
}

void WriteMonthCopyEndLines(const CurrentRun& run, ReportCopy& copy) {
  PrintLines(copy, MonthCopyEndLines(run, LayoutOf(copy)));
}

}  // namespace mwq
