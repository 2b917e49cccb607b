#include "cli/picture_runs.h"

#include <cmath>
#include <filesystem>

#include "astro/calendar.h"
#include "cli/cli_errors.h"
#include "graph/prayer_graph.h"
#include "graphics_kit/graphics_print.h"
#include "program/data_files.h"
#include "program/program.h"
#include "program/qibla_calculation.h"
#include "qibla/map_projection.h"
#include "runs/current_run.h"
#include "world_map/map_screen.h"

namespace mwq::cli {

namespace {

constexpr const char* kCoastlineFile = "worldmap.mwq";

}  // namespace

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

void DrawMapPicture(Program& p, const Date& date, bool flat, bool blackAndWhite, const MapPictureView& view) {
  // Without coastlines the map would still draw, with only a note on it.
  std::error_code ec;
  const std::filesystem::path coast = DataFilePath(p, kCoastlineFile);
  if (!std::filesystem::is_regular_file(coast, ec))
    throw FileTrouble(std::string("the coastline file ") + kCoastlineFile + " is not in " +
                      p.folder.string() + " nor installed");
  p.CurrentDate = date;
  ComputeQibla(p);
  p.Map = MapView{};
  p.Map.viewLatitude = view.viewLatitude.value_or(p.Place.latitude);
  p.Map.globeMode = flat ? 1 : -1;
  if (view.centreLongitude) {
    // The map shifts every longitude by lonOffset - the place's longitude:
    // the centre longitude then lands on the central meridian.
    p.Map.lonOffset =
        IntoHalfTurn(static_cast<std::int32_t>(std::lround(p.Place.longitude - *view.centreLongitude)));
  }
  DrawWorldMapPicture(p, blackAndWhite);
  if (p.graphics.LastResult() != 0)
    throw FileTrouble("the picture could not be drawn: " + p.graphics.ErrorMessage());
}

}  // namespace mwq::cli
