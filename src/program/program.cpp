#include "program/program.h"

#include <utility>

namespace mwq {

Program::Program(TextScreen& screen, Keyboard& keyboard, Delay& delay, Printer& printer,
                 std::filesystem::path folder)
    : screen(screen), keyboard(keyboard), delay(delay), printer(printer), folder(std::move(folder)) {
  for (int p = 1; p <= kAtlasCapacity; ++p) AtlasIndex[p] = static_cast<std::int16_t>(p);
}

Program::~Program() = default;

}  // namespace mwq
