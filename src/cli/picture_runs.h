#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "astro/records.h"
#include "platform/graphics_screen.h"

namespace mwq {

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

// The globe (or the flat map) with the Qibla for the run's place, seen as
// `view` says, drawn on g as the window shows it, key line included;
// blackAndWhite is the B key's view. The coastlines come from the working
// folder, else the installed data. Throws FileTrouble when the coastline file
// cannot be found. A damaged binary form of the coastlines is said on `notes`.
void DrawMapPicture(GraphicsScreen& g, const CurrentRun& run, const std::filesystem::path& folder, bool flat,
                    bool blackAndWhite, const MapPictureView& view, std::ostream& notes);

}  // namespace cli
}  // namespace mwq
