#pragma once

#include <cstdint>
#include <optional>

#include "astro/records.h"
#include "platform/graphics_screen.h"

namespace mwq {

struct Program;
struct CurrentRun;

namespace cli {

// The year graph for the run's place and settings, drawn on g as the window
// shows it, key line included, and left there; blackAndWhite is the B key's
// view.
void DrawGraphPicture(GraphicsScreen& g, CurrentRun run, std::int16_t year, bool blackAndWhite);
// Where the globe is seen from: by default from above the place.
struct MapPictureView {
  std::optional<double> viewLatitude;     // degrees, north positive
  std::optional<double> centreLongitude;  // degrees, east positive
};

// The place and settings are set on p, which runs on headless back-ends: the
// globe (or the flat map) with the Qibla for date, seen as `view` says, drawn
// on p.graphics as the window shows it; blackAndWhite is the B key's view.
// Throws FileTrouble when the coastline file cannot be found.
void DrawMapPicture(Program& p, const Date& date, bool flat, bool blackAndWhite,
                    const MapPictureView& view = {});

}  // namespace cli
}  // namespace mwq
