#pragma once

namespace mwq {

struct Program;

// The Qibla on the world map, for the place and the Qibla of the program
// (p.Map holds the view set on entry to the Qibla screen): the globe or the
// flat map with its keys, until SPACE or ESC.
void WorldMapScreen(Program& p);

// The map as WorldMapScreen first draws it, key line included, without
// waiting for a key; blackAndWhite as after the B key.
void DrawWorldMapPicture(Program& p, bool blackAndWhite);

}  // namespace mwq
