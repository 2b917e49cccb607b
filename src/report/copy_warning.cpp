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
constexpr int kNameTakenColumn = 7;

}  // namespace

void WarnAboutCopy(Program& p, CopyTrouble trouble) {
  const bool printer = trouble == CopyTrouble::kPrinterNotReady;
  if (trouble == CopyTrouble::kNameTaken) {
    // Another program saved a file of this name meanwhile: it is kept.
    DrawWarningBox(p, kBoxWidth, kTitleColumn, "WARNING !", kNameTakenColumn,
                   "The file appeared meanwhile: kept");
  } else {
    DrawWarningBox(p, kBoxWidth, kTitleColumn, "WARNING !", kMessageColumn,
                   printer ? "The Printer is not ready" : "Unable to write to disk");
  }
  p.delay.Pause(printer ? kPrinterWarningMs : kDiskWarningMs);
  p.screen.TextBackground(colour::kBlue);
}

}  // namespace mwq
