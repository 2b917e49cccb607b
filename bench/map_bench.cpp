// One redraw of the world map: read, parse, project and draw the whole
// coastline file, as every accepted map key does.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/graphics_screen.h"
#include "platform/headless.h"
#include "program/program.h"
#include "qibla/map_projection.h"
#include "world_map/coast_drawing.h"

namespace {

using namespace mwq;

void RunRedraw(benchmark::State& state, int globeMode) {
  TextScreen screen;
  HeadlessKeyboard keys;
  HeadlessDelay delay;
  HeadlessPrinter printer;
  GraphicsScreen graphics;
  Program p(screen, keys, delay, printer, std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data", &graphics);
  graphics.Open();
  const MapLayout layout = MakeMapLayout(graphics.GetMaxX(), graphics.GetMaxY(), 1.0);
  const MapProjection view{globeMode, 0.0, 1, 51.5};
  for (auto _ : state) {
    graphics.ClearDevice();
    DrawCoastlines(p, layout, view);
    benchmark::DoNotOptimize(graphics.Pixels());
  }
}

void BM_MapRedrawGlobe(benchmark::State& state) { RunRedraw(state, -1); }
void BM_MapRedrawFlat(benchmark::State& state) { RunRedraw(state, 1); }

}  // namespace

BENCHMARK(BM_MapRedrawGlobe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapRedrawFlat)->Unit(benchmark::kMillisecond);
