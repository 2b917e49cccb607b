// A PNG of the world map as `map --png` writes it: the framebuffer encoded.
#include <benchmark/benchmark.h>

#include "map_program.h"
#include "png/png_file.h"
#include "world_map/coast_drawing.h"

namespace {

using namespace mwq;

// /0 the fast deflate `map --png` uses, /1 libpng's default; the counter
// `bytes` is the PNG's size.
void BM_EncodeMapPng(benchmark::State& state) {
  bench::MapProgram m;
  DrawCoastlines(MapCanvasOf(m.program), m.Layout(), {-1, 0.0, 1, 51.5});
  const PngDeflate deflate = state.range(0) == 0 ? PngDeflate::kFast : PngDeflate::kSmallest;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string png = EncodePng(m.graphics, deflate);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_EncodeMapPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
