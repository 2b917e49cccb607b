#pragma once

#include "astro/records.h"
#include "program/program.h"
#include "world_map/coast_drawing.h"

namespace mwq {

struct Program;

// The Qibla on the world map, for the place and the Qibla of the program
// (p.Map holds the view set on entry to the Qibla screen): the globe or the
// flat map with its keys, until SPACE or ESC.
void WorldMapScreen(Program& p);

// The map as WorldMapScreen first draws it for `view` and the place, key line
// included, on the canvas's screen, opened and closed again; blackAndWhite as
// after the B key. False when the screen could not be opened. `coastNotice`,
// when given, takes what the coastlines' reading had to say (Coastlines::Notice).
bool DrawWorldMapPicture(const MapCanvas& canvas, const MapView& view, const Place& place, bool blackAndWhite,
                         std::string* coastNotice = nullptr);

}  // namespace mwq
