#include "program/program.h"

#include <utility>

namespace mwq {

namespace {

std::unique_ptr<GraphicsScreen> InMemoryUnless(GraphicsScreen* given) {
  return given != nullptr ? nullptr : std::make_unique<GraphicsScreen>();
}

}  // namespace

Services::Services(TextScreen& screen, Keyboard& keyboard, Delay& delay, Printer& printer,
                   std::filesystem::path folder, GraphicsScreen* graphics)
    : inMemoryGraphics_(InMemoryUnless(graphics)),
      screen(screen),
      graphics(graphics != nullptr ? *graphics : *inMemoryGraphics_),
      keyboard(keyboard),
      delay(delay),
      printer(printer),
      folder(std::move(folder)) {}

Services::~Services() = default;

Program::Program(TextScreen& screen, Keyboard& keyboard, Delay& delay, Printer& printer,
                 std::filesystem::path folder, GraphicsScreen* graphics)
    : Services(screen, keyboard, delay, printer, std::move(folder), graphics) {
  for (int p = 1; p <= kAtlasCapacity; ++p) AtlasIndex[p] = static_cast<std::int16_t>(p);
}

}  // namespace mwq
