#include "report/copy_warning.h"

#include "program/program.h"
#include "ui/colours.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr int kPrinterWarningMs = 2000;
constexpr int kDiskWarningMs = 3000;
constexpr int kBoxWidth = 46;
constexpr int kTitleColumn = 20;
constexpr int kMessageColumn = 12;

}  // namespace

void WarnAboutCopy(Program& p, CopyTrouble trouble) {
  const bool printer = trouble == CopyTrouble::kPrinterNotReady;
  DrawWarningBox(p, kBoxWidth, kTitleColumn, "WARNING !", kMessageColumn,
                 printer ? "The Printer is not ready" : "Unable to write to disk");
  p.delay.Pause(printer ? kPrinterWarningMs : kDiskWarningMs);
  p.screen.TextBackground(colour::kBlue);
}

}  // namespace mwq
