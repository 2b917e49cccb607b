#include "cli/output_names.h"

#include "cli/cli_errors.h"
#include "places/data_files.h"

namespace mwq::cli {

void RefuseDataFileAsOutput(const std::string& option, const std::string& name,
                            const std::filesystem::path& folder) {
  if (name == "-" || !IsProgramDataFile(name, folder, InstalledDataFolder())) return;
  throw UsageError(option + ": " + name + " is one of the program's data files; give another name");
}

}  // namespace mwq::cli
