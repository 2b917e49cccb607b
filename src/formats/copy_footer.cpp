#include "formats/copy_footer.h"

#include "formats/convention_text.h"
#include "formats/report_text.h"
#include "formats/version.h"

namespace mwq {

namespace {

constexpr std::size_t kFooterNameWidth = 40;

}  // namespace

std::string CopyFooterLine(const CurrentRun& run) {
  const std::string label = ConventionLabel(run);
  const std::string text = label.empty() ? "Data from  Mawqitar" : "Data from  Mawqitar, " + label;
  // A long label keeps one blank before the version.
  return PadRight(text.size() < kFooterNameWidth ? text : text + " ", kFooterNameWidth) +
         std::string(kVersionText);
}

std::string CopyFreeLine() { return "Times are local clock time for the place and date above."; }

}  // namespace mwq
