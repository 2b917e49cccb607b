#include "report/copy_footer.h"

#include "program/version.h"
#include "report/report_text.h"

namespace mwq {

namespace {

constexpr std::size_t kFooterNameWidth = 40;

}  // namespace

std::string CopyFooterLine() {
  return PadRight("Data from  Mawqitar", kFooterNameWidth) + std::string(kVersionText);
}

std::string CopyFreeLine() { return "Times are local clock time for the place and date above."; }

}  // namespace mwq
