#include "cli/read_only_files.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "atlas/atlas_file.h"
#include "cli/cli_errors.h"
#include "platform/file_io.h"
#include "program/program.h"
#include "records/settings_record.h"
#include "settings/settings_file.h"

namespace mwq::cli {

namespace {

std::string Shown(const Program& p, const char* name) { return p.FilePath(name).string(); }

}  // namespace

void ReadSettingsOnly(Program& p, std::ostream& notes) {
  const std::filesystem::path path = p.FilePath(kSettingsFileName);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) {
    p.Settings = Settings{};
    p.Place.name = p.Settings.defaultCity;
    notes << "mawqitar: no " << kSettingsFileName << " in " << p.folder.string()
          << ": the built-in defaults are used\n";
    return;
  }
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) throw FileTrouble("the settings file " + Shown(p, kSettingsFileName) + " cannot be read");
  if (bytes->size() < kSettingsRecordSize) {
    throw FileTrouble("the settings file " + Shown(p, kSettingsFileName) + " is damaged: it holds " +
                      std::to_string(bytes->size()) + " of its " + std::to_string(kSettingsRecordSize) +
                      " bytes");
  }
  SettingsRecord record;
  std::copy_n(bytes->begin(), kSettingsRecordSize, record.begin());
  std::int16_t defaultYear = 0;
  DecodeSettingsRecord(record, p.Settings, defaultYear);
  const std::vector<std::string> repaired = RepairSettings(p.Settings);
  if (!repaired.empty()) {
    std::string list;
    for (const std::string& field : repaired) list += (list.empty() ? "" : ", ") + field;
    throw FileTrouble("the settings file " + Shown(p, kSettingsFileName) + " is damaged: out of range: " +
                      list + " (save the defaults in the full-screen program to rewrite it)");
  }
  p.Place.name = p.Settings.defaultCity;
}

void ReadAtlasOnly(Program& p, std::ostream& notes) {
  switch (ReadAtlasWithoutCreating(p)) {
    case AtlasFileState::kSound:
      return;
    case AtlasFileState::kMissing:
      notes << "mawqitar: no " << kAtlasFileName << " in " << p.folder.string()
            << ": the built-in atlas (GREENWICH) is used\n";
      return;
    case AtlasFileState::kUnreadable:
      throw FileTrouble("the atlas file " + Shown(p, kAtlasFileName) + " cannot be read");
    case AtlasFileState::kDamaged:
      throw FileTrouble("the atlas file " + Shown(p, kAtlasFileName) +
                        " is damaged: its town count does not match its records (" +
                        std::to_string(p.AtlasCount) + " whole towns in it)");
  }
}

}  // namespace mwq::cli
