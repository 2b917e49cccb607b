#include "cli/output_names.h"

#include "cli/cli_errors.h"
#include "cli/shown_text.h"
#include "places/data_files.h"
#include "platform/output_file.h"

namespace mwq::cli {

void RefuseDataFileAsOutput(const std::string& option, const std::string& name,
                            const std::filesystem::path& folder) {
  if (name == "-" || !IsProgramDataFile(name, folder, InstalledDataFolder())) return;
  throw UsageError(option + ": " + name + " is one of the program's data files; give another name");
}

void WriteOutputOption(const std::string& name, const std::string& bytes, const std::string& what) {
  int writeError = 0;
  switch (WriteOutputFile(name, bytes, &writeError)) {
    case OutputWrite::kWritten:
      return;
    case OutputWrite::kNotAFileKind:
      throw FileTrouble("--output: " + ShownArgument(name) + " is neither a file nor a stream " + what +
                        " can go into");
    case OutputWrite::kNotWritable:
      break;
  }
  throw FileTrouble("--output: " + ShownArgument(name) + " " + NotWrittenText(writeError));
}

}  // namespace mwq::cli
