#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "graph/graph_fixture.h"

namespace mwq {
namespace {

// The worked place's year graph as a binary PPM of what the window shows,
// for the README's picture (script/graph_picture turns it into a PNG). Runs
// only when MAWQITAR_GRAPH_PICTURE names the file to write.
TEST(GraphPicture, WritesTheWorkedGraphWhenAsked) {
  const char* path = std::getenv("MAWQITAR_GRAPH_PICTURE");
  if (path == nullptr || *path == '\0') GTEST_SKIP() << "MAWQITAR_GRAPH_PICTURE is not set";
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  test::SetDate(rig.program, 1, 1, 1994);
  const std::string view = std::getenv("MAWQITAR_GRAPH_VIEW") ? std::getenv("MAWQITAR_GRAPH_VIEW") : "";
  if (view == "bw") rig.keys.Type("B");
  rig.keys.Type(" ");
  test::RunGraph(rig, false);
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << kGraphicsWidth << " " << kGraphicsHeight << "\n255\n";
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const Rgb c = rig.graphics.ColourOf(rig.graphics.At(x, y));
      out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
    }
  out.close();
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

}  // namespace
}  // namespace mwq
