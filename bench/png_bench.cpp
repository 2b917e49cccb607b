// A PNG of the world map as `map --png` writes it: the framebuffer encoded.
#include <benchmark/benchmark.h>

#include "map_program.h"
#include "png/png_file.h"
#include "world_map/coast_drawing.h"

namespace {

using namespace mwq;

void BM_EncodeMapPng(benchmark::State& state) {
  bench::MapProgram m;
  DrawCoastlines(MapCanvasOf(m.program), m.Layout(), {-1, 0.0, 1, 51.5});
  for (auto _ : state) benchmark::DoNotOptimize(EncodePng(m.graphics));
}

}  // namespace

BENCHMARK(BM_EncodeMapPng)->Unit(benchmark::kMillisecond);
