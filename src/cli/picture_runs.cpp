#include "cli/picture_runs.h"

#include <cmath>
#include <filesystem>

#include "astro/calendar.h"
#include "cli/cli_errors.h"
#include "graph/prayer_graph.h"
#include "graphics_kit/graphics_print.h"
#include "places/data_files.h"
#include "platform/headless.h"
#include "qibla/map_projection.h"
#include "qibla/map_view.h"
#include "qibla/qibla_direction.h"
#include "runs/current_run.h"
#include "world_map/map_screen.h"

namespace mwq::cli {

void DrawGraphPicture(GraphicsScreen& g, CurrentRun run, std::int16_t year, bool blackAndWhite) {
  run.CurrentDate = Date{1, 1, year, IsLeapYear(year)};
  if (g.Open() != 0) throw FileTrouble("the picture could not be drawn: " + g.ErrorMessage());
  PlotPrayerGraph(g, run, [] { return false; });
  // As the window shows it once B was pressed at the key line.
  if (blackAndWhite) ToggleBlackAndWhite(g);
  DrawKeyLine(g);
  g.Flush();
  g.Close();
}

void DrawMapPicture(GraphicsScreen& g, const CurrentRun& run, const std::filesystem::path& folder, bool flat,
                    bool blackAndWhite, const MapPictureView& view, std::ostream& notes) {
  // Without coastlines the map would still draw, with only a note on it.
  std::error_code ec;
  const std::filesystem::path coast = DataFilePath(folder, kCoastlineFileName, InstalledDataFolder());
  if (!std::filesystem::is_regular_file(coast, ec))
    throw FileTrouble(std::string("the coastline file ") + kCoastlineFileName + " is not in " +
                      folder.string() + " nor installed");
  const Place& place = run.Place;
  HeadlessDelay noPause;
  const MapCanvas canvas{g,
                         noPause,
                         coast,
                         IsColourMonitor(run.Settings),
                         QiblaFor(place.latitude, place.longitude, run.Qibla).result,
                         DataFilePath(folder, kCoastBinaryFileName, InstalledDataFolder())};
  MapView shown;
  shown.viewLatitude = view.viewLatitude.value_or(place.latitude);
  shown.shape = flat ? MapShape::kFlat : MapShape::kGlobe;
  if (view.centreLongitude) {
    // The map shifts every longitude by lonOffset - the place's longitude:
    // the centre longitude then lands on the central meridian.
    shown.lonOffset =
        IntoHalfTurn(static_cast<std::int32_t>(std::lround(place.longitude - *view.centreLongitude)));
  }
  std::string notice;
  if (!DrawWorldMapPicture(canvas, shown, place, blackAndWhite, &notice))
    throw FileTrouble("the picture could not be drawn: " + g.ErrorMessage());
  if (!notice.empty()) notes << "mawqitar: " << notice << "\n";
}

}  // namespace mwq::cli
