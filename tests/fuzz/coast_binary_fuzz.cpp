// The input is worldmap.mwc beside a fixed coastline text. Whatever it
// holds, decoding never reads outside it, and what it accepts is the text's
// own points.
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "qibla/coast_points.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mwq;
  static const std::string text = "*\nx10y20x11y21\n*\nx-170y-80\n";
  const CoastDecoding d = DecodeCoastBinary(std::span<const std::uint8_t>(data, size), text);
  fuzz::Require(d.points.has_value() == d.fault.empty(), "points or a fault, never both");
  if (d.points) {
    const CoastPoints own = CoastPointsOfText(text);
    fuzz::Require(d.points->positions.size() == own.positions.size(), "the text's own count of points");
    fuzz::Require(d.points->firsts.size() == d.points->units.size(), "a mark for each point");
  }
  return 0;
}
