#pragma once

#include <string_view>

namespace mwq {

struct Program;

// True when a town in slots 1..AtlasCount has exactly this name; callers
// pass it upper-cased.
bool FindTown(const Program& p, std::string_view name);

// Copies the coordinates, summer time and height of the town of this name
// (case folded; with duplicates the last one) into Place, leaving its name.
// Nothing changes when no town matches.
void LoadPlaceFromAtlas(Program& p, std::string_view name);

}  // namespace mwq
