#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "astro/records.h"
#include "records/town.h"
#include "runs/file_contents.h"

namespace mwq {

// DATA.MWQ: record 0 is the header holding the town count, then one 56-byte
// record per town in storage order.
inline constexpr const char* kAtlasFileName = "DATA.MWQ";

// The atlas in memory: a cache of its file, reloaded before every atlas
// operation. Slot 0 is the header; towns in slots 1..AtlasCount.
struct AtlasTable {
  std::array<Town, kAtlasCapacity + 1> Atlas{};
  std::int16_t AtlasCount = 0;
  std::array<std::int16_t, kAtlasCapacity + 1> AtlasIndex{};  // positions 1..1000
  // The damaged atlas file already reported (its identity and time), so the
  // notice comes once and not at every reload of the same file.
  std::string atlasDamageNoticed;
  // The file's image as this program last read or wrote it (empty before
  // the first read): a save applies only what changed since to the file.
  std::string atlasLoaded;
};

// How the atlas file was found.
enum class AtlasFileState { kSound, kMissing, kUnreadable, kDamaged };

// The town of a freshly created atlas: 51 deg 32 min N, 0 deg, 110 m.
Town GreenwichTown();

// Fills the table from the file as it was found: a missing file gives the
// table a new file would hold (Greenwich), one that cannot be read an empty
// table, a damaged one the whole towns it holds, up to the capacity.
AtlasFileState ReadAtlas(const FileContents& file, AtlasTable& table);

// The file image of the header and towns 1..AtlasCount; sets the header's count.
std::string AtlasImage(AtlasTable& table);

// True when a town in slots 1..AtlasCount has exactly this name; callers
// pass it upper-cased.
bool FindTown(const AtlasTable& table, std::string_view name);

// What the atlas had for a name.
struct PlaceLookup {
  bool found = false;
  std::optional<std::string> damage;  // why the town found cannot be used
};

// Copies the coordinates, summer time and height of the town of this name
// (case folded; with duplicates the last one) into place, leaving its name.
// Nothing changes when no town matches, or when the town is damaged.
PlaceLookup LoadPlaceFromAtlas(const AtlasTable& table, std::string_view name, Place& place);

}  // namespace mwq
