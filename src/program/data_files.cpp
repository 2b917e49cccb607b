#include "program/data_files.h"

#include "program/program.h"

namespace mwq {

std::filesystem::path DataFilePath(const Program& p, std::string_view name) {
  return DataFilePath(p.folder, name, InstalledDataFolder());
}

}  // namespace mwq
