#pragma once

#include <cstdint>

#include "astro/records.h"

namespace mwq {

struct Program;

namespace cli {

// The place and settings are set on p, which runs on headless back-ends.
// These draw on p.graphics what the window shows, key line included, and
// leave it there; blackAndWhite is the B key's view.
void DrawGraphPicture(Program& p, std::int16_t year, bool blackAndWhite);
// The globe (or the flat map) centred on the place, with the Qibla for date.
// Throws FileTrouble when the coastline file cannot be found.
void DrawMapPicture(Program& p, const Date& date, bool flat, bool blackAndWhite);

}  // namespace cli
}  // namespace mwq
