#pragma once

#include <filesystem>

#include "requests/convention_text.h"

namespace mwq {

struct Program;

// The page of the settings kept beside DEFAULT3.MWQ (the method, the Asr,
// the town of the subcommands ...): each shown, changed or removed by its
// number, the session's conventions redone at once from the settings and
// `typed` (the full-screen program's own options, which stay over them),
// and the file at `path` replaced whole on a yes. A file that cannot be read
// is said so and left as it is.
void EditUserSettings(Program& p, const std::filesystem::path& path,
                      const requests::ConventionArguments& typed);

}  // namespace mwq
