#include "report/one_day_report.h"

#include "formats/day_copy.h"
#include "program/program.h"
#include "report/report_output.h"

namespace mwq {

void WriteDayScreenReport(Program& p, const ReportDay& day) {
  p.screen.ClrScr();
  p.screen.WriteLn();
  for (const std::string& line : DayScreenLines(p, day)) p.screen.WriteLn(line);
  p.screen.WriteLn();
}

void WriteDayCopy(Program& p, const ReportDay& day) {
  OpenReportOutput(p);
  if (p.LastIOResult != kIoOk) return;
  WriteDayCopyLines(p, p, day);
  CloseReportOutput(p);
}

void WriteDayCopyLines(const CurrentRun& run, ReportCopy& copy, const ReportDay& day) {
  for (const std::string& line : DayCopyLines(run, day)) PrintLine(copy, line);
}

}  // namespace mwq
