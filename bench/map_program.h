// A program on headless back-ends over the data files of data/, with its
// graphics screen open: what the map and picture benchmarks draw on.
#pragma once

#include <filesystem>

#include "platform/graphics_screen.h"
#include "platform/headless.h"
#include "program/program.h"
#include "qibla/map_projection.h"

namespace mwq::bench {

struct MapProgram {
  MapProgram() { graphics.Open(); }
  MapLayout Layout() const { return MakeMapLayout(graphics.GetMaxX(), graphics.GetMaxY(), 1.0); }

  TextScreen screen;
  HeadlessKeyboard keys;
  HeadlessDelay delay;
  HeadlessPrinter printer;
  GraphicsScreen graphics;
  Program program{screen,   keys, delay, printer, std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data",
                  &graphics};
};

}  // namespace mwq::bench
