// A PNG of the world map as `map --png` writes it: the framebuffer encoded.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/graphics_screen.h"
#include "platform/headless.h"
#include "png/png_file.h"
#include "program/program.h"
#include "qibla/map_projection.h"
#include "world_map/coast_drawing.h"

namespace {

using namespace mwq;

void BM_EncodeMapPng(benchmark::State& state) {
  TextScreen screen;
  HeadlessKeyboard keys;
  HeadlessDelay delay;
  HeadlessPrinter printer;
  GraphicsScreen graphics;
  Program p(screen, keys, delay, printer, std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data", &graphics);
  graphics.Open();
  DrawCoastlines(p, MakeMapLayout(graphics.GetMaxX(), graphics.GetMaxY(), 1.0), {-1, 0.0, 1, 51.5});
  for (auto _ : state) benchmark::DoNotOptimize(EncodePng(graphics));
}

}  // namespace

BENCHMARK(BM_EncodeMapPng)->Unit(benchmark::kMillisecond);
