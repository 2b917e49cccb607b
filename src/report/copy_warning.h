#pragma once

namespace mwq {

struct Program;

// Why a copy cannot be made: the printer, the disc, or a file of its name
// that another program saved while it was written.
enum class CopyTrouble { kPrinterNotReady, kDiskNotWritable, kNameTaken };

// The red warning box at the top left with its pause (2 s for the printer,
// 3 s for the disc), then the blue background again.
void WarnAboutCopy(Program& p, CopyTrouble trouble);

}  // namespace mwq
