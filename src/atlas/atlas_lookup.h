#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mwq {

struct Program;

// True when a town in slots 1..AtlasCount has exactly this name; callers
// pass it upper-cased.
bool FindTown(const Program& p, std::string_view name);

// What the atlas had for a name.
struct PlaceLookup {
  bool found = false;
  std::optional<std::string> damage;  // why the town found cannot be used
};

// Copies the coordinates, summer time and height of the town of this name
// (case folded; with duplicates the last one) into Place, leaving its name.
// Nothing changes when no town matches, or when the town is damaged.
PlaceLookup LoadPlaceFromAtlas(Program& p, std::string_view name);

}  // namespace mwq
