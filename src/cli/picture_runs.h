#pragma once

#include <cstdint>
#include <optional>

#include "astro/records.h"

namespace mwq {

struct Program;

namespace cli {

// The place and settings are set on p, which runs on headless back-ends.
// These draw on p.graphics what the window shows, key line included, and
// leave it there; blackAndWhite is the B key's view.
void DrawGraphPicture(Program& p, std::int16_t year, bool blackAndWhite);
// Where the globe is seen from: by default from above the place.
struct MapPictureView {
  std::optional<double> viewLatitude;     // degrees, north positive
  std::optional<double> centreLongitude;  // degrees, east positive
};

// The globe (or the flat map) with the Qibla for date, seen as `view` says.
// Throws FileTrouble when the coastline file cannot be found.
void DrawMapPicture(Program& p, const Date& date, bool flat, bool blackAndWhite,
                    const MapPictureView& view = {});

}  // namespace cli
}  // namespace mwq
