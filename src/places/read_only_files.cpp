#include "places/read_only_files.h"

#include <string>

#include "places/data_files.h"
#include "places/place_trouble.h"
#include "runs/atlas_table.h"
#include "runs/settings_read.h"

namespace mwq {

namespace {

std::string Shown(const std::filesystem::path& folder, const char* name) { return (folder / name).string(); }

}  // namespace

Settings ReadSettingsOnly(const std::filesystem::path& folder, std::ostream& notes) {
  const SettingsRead read =
      ReadSettings(ReadFileContents(folder / kSettingsFileName, DanglingLink::kMissing));
  const std::string file = "the settings file " + Shown(folder, kSettingsFileName);
  switch (read.state) {
    case SettingsRead::State::kMissing:
      notes << "mawqitar: no " << kSettingsFileName << " in " << folder.string()
            << ": the built-in defaults are used\n";
      break;
    case SettingsRead::State::kUnreadable:
      throw PlaceTrouble(PlaceTrouble::Kind::kFile, file + " cannot be read");
    case SettingsRead::State::kShort:
      throw PlaceTrouble(PlaceTrouble::Kind::kFile, file + " is damaged: " + ShortSettingsText(read.size));
    case SettingsRead::State::kOutOfRange:
      throw PlaceTrouble(PlaceTrouble::Kind::kFile,
                         file + " is damaged: out of range: " + FieldList(read.repaired) +
                             " (save the defaults in the full-screen program to rewrite it)");
    case SettingsRead::State::kSound:
      break;
  }
  return read.settings;
}

void ReadAtlasOnly(AtlasTable& table, const std::filesystem::path& folder, std::ostream& notes) {
  const FileContents file = ReadFileContents(folder / kAtlasFileName, DanglingLink::kUnreadable);
  switch (ReadAtlas(file, table)) {
    case AtlasFileState::kSound:
      return;
    case AtlasFileState::kMissing:
      notes << "mawqitar: no " << kAtlasFileName << " in " << folder.string()
            << ": the built-in atlas (GREENWICH) is used\n";
      return;
    case AtlasFileState::kUnreadable:
      throw PlaceTrouble(PlaceTrouble::Kind::kFile,
                         "the atlas file " + Shown(folder, kAtlasFileName) + " cannot be read");
    case AtlasFileState::kDamaged:
      throw PlaceTrouble(PlaceTrouble::Kind::kFile,
                         "the atlas file " + Shown(folder, kAtlasFileName) +
                             " is damaged: its town count does not match its records (" +
                             std::to_string(table.AtlasCount) + " whole towns in it)");
  }
}

}  // namespace mwq
