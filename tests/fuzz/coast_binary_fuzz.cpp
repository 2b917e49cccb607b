// The input is worldmap.mwc beside a fixed coastline text. Whatever it
// holds, decoding never reads outside it, and what it accepts is exactly
// what the build writes for those points and that text. (A hash names the
// text, so a file forged to carry the right hashes is accepted as any file
// the build made; damage is what the hashes catch.)
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "qibla/coast_points.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mwq;
  static const std::string text = "*\nx10y20x11y21\n*\nx-170y-80\n";
  const CoastDecoding d = DecodeCoastBinary(std::span<const std::uint8_t>(data, size), text);
  fuzz::Require(d.points.has_value() == d.fault.empty(), "points or a fault, never both");
  fuzz::Require(!d.otherText || !d.points, "another text's points are never taken");
  if (d.points) {
    fuzz::Require(d.points->firsts.size() == d.points->positions.size() &&
                      d.points->units.size() == d.points->positions.size(),
                  "a unit and a mark for each point");
    const std::string again = EncodeCoastBinary(*d.points, text);
    fuzz::Require(again.size() == size && std::memcmp(again.data(), data, size) == 0,
                  "what is accepted is what the build writes");
  }
  return 0;
}
