// The build's step from the shipped coastline text to its binary form:
//   make_coast_binary worldmap.mwq worldmap.mwc
// written under a temporary name and renamed, so a failed step leaves no
// half-written file for a map to find.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "qibla/coast_points.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_coast_binary TEXT BINARY\n");
    return 2;
  }
  const std::optional<std::string> text = mwq::ReadWholeFile(argv[1]);
  if (!text) {
    std::fprintf(stderr, "make_coast_binary: %s cannot be read\n", argv[1]);
    return 1;
  }
  const mwq::CoastPoints points = mwq::CoastPointsOfText(*text);
  if (points.positions.empty()) {
    std::fprintf(stderr, "make_coast_binary: %s has no coastline points\n", argv[1]);
    return 1;
  }
  if (!mwq::WriteFileAtomically(argv[2], mwq::EncodeCoastBinary(points, *text))) {
    std::fprintf(stderr, "make_coast_binary: %s could not be written\n", argv[2]);
    return 1;
  }
  return 0;
}
