#pragma once

#include <cstdint>

namespace mwq {

struct Program;

// The atlas menu. Mode 0 runs the menu until its last item; mode 6 only
// reloads the atlas and looks up the current place's name, showing nothing.
void AtlasMenuLoop(Program& p, std::int16_t mode);

// The editing screens work on the table in memory, which the caller has just
// loaded, and leave EscapeFlag at 1 when nothing is to be saved.
void AddTown(Program& p);
void DeleteTown(Program& p);
void ChangeTown(Program& p);

// Said when a name another town already has is typed.
inline constexpr const char* kTownExistsMessage = "This town already exists in database!";

}  // namespace mwq
