// The world map: a redraw as every accepted map key does it (the coastline
// file read once for the map, then turned, projected and drawn), and the
// first drawing of a map, which reads and parses the file as well.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/graphics_screen.h"
#include "platform/headless.h"
#include "program/program.h"
#include "qibla/map_projection.h"
#include "world_map/coast_drawing.h"

namespace {

using namespace mwq;

void RunRedraw(benchmark::State& state, int globeMode, bool firstDrawing) {
  TextScreen screen;
  HeadlessKeyboard keys;
  HeadlessDelay delay;
  HeadlessPrinter printer;
  GraphicsScreen graphics;
  Program p(screen, keys, delay, printer, std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data", &graphics);
  graphics.Open();
  const MapLayout layout = MakeMapLayout(graphics.GetMaxX(), graphics.GetMaxY(), 1.0);
  const MapProjection view{globeMode, 0.0, 1, 51.5};
  Coastlines kept;
  for (auto _ : state) {
    graphics.ClearDevice();
    if (firstDrawing) {
      DrawCoastlines(p, layout, view);
    } else {
      DrawCoastlines(p, layout, view, kept);
    }
    benchmark::DoNotOptimize(graphics.Pixels());
  }
}

void BM_MapRedrawGlobe(benchmark::State& state) { RunRedraw(state, -1, false); }
void BM_MapRedrawFlat(benchmark::State& state) { RunRedraw(state, 1, false); }
void BM_MapFirstDrawingGlobe(benchmark::State& state) { RunRedraw(state, -1, true); }

}  // namespace

BENCHMARK(BM_MapRedrawGlobe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapRedrawFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFirstDrawingGlobe)->Unit(benchmark::kMillisecond);
