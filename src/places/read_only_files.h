#pragma once

#include <filesystem>
#include <ostream>

#include "records/settings.h"

namespace mwq {

struct AtlasTable;

// DEFAULT3.MWQ of the folder, never creating or changing the file. A missing
// file means the built-in defaults, said on `notes`; a file that cannot be
// read, is short or holds values out of range throws PlaceTrouble (a file) saying
// which and how.
Settings ReadSettingsOnly(const std::filesystem::path& folder, std::ostream& notes);

// DATA.MWQ of the folder into the table, never creating or changing it. A
// missing file means the built-in atlas (Greenwich), said on `notes`; one
// that cannot be read or is damaged throws PlaceTrouble (a file).
void ReadAtlasOnly(AtlasTable& table, const std::filesystem::path& folder, std::ostream& notes);

}  // namespace mwq
