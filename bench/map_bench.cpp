// The world map: a redraw as every accepted map key does it (the coastline
// file read once for the map, then turned, projected and drawn), and the
// first drawing of a map, which reads and parses the file as well.
#include <benchmark/benchmark.h>

#include "map_program.h"
#include "world_map/coast_drawing.h"

namespace {

using namespace mwq;

void RunRedraw(benchmark::State& state, int globeMode, bool firstDrawing) {
  bench::MapProgram m;
  const MapLayout layout = m.Layout();
  const MapProjection view{globeMode, 0.0, 1, 51.5};
  Coastlines kept;
  for (auto _ : state) {
    m.graphics.ClearDevice();
    if (firstDrawing) {
      DrawCoastlines(MapCanvasOf(m.program), layout, view);
    } else {
      DrawCoastlines(MapCanvasOf(m.program), layout, view, kept);
    }
    benchmark::DoNotOptimize(m.graphics.Pixels());
  }
}

void BM_MapRedrawGlobe(benchmark::State& state) { RunRedraw(state, -1, false); }
void BM_MapRedrawFlat(benchmark::State& state) { RunRedraw(state, 1, false); }
void BM_MapFirstDrawingGlobe(benchmark::State& state) { RunRedraw(state, -1, true); }

// The first drawing with the binary form the build made beside the text:
// the points mapped in one go instead of parsed.
void BM_MapFirstDrawingGlobeBinary(benchmark::State& state) {
  bench::MapProgram m;
  const MapLayout layout = m.Layout();
  const MapProjection view{-1, 0.0, 1, 51.5};
  MapCanvas canvas = MapCanvasOf(m.program);
  canvas.coastBinary = MAWQITAR_COAST_BINARY;
  for (auto _ : state) {
    m.graphics.ClearDevice();
    Coastlines coast;
    DrawCoastlines(canvas, layout, view, coast);
    if (!coast.FromBinaryForm()) state.SkipWithError("the binary form was not used");
    benchmark::DoNotOptimize(m.graphics.Pixels());
  }
}

}  // namespace

BENCHMARK(BM_MapRedrawGlobe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapRedrawFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFirstDrawingGlobe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFirstDrawingGlobeBinary)->Unit(benchmark::kMillisecond);
