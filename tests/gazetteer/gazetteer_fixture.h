#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gazetteer/gazetteer.h"

namespace mwq::test {

// tiny.mwg: eight towns written by script/make_gazetteer from tiny_towns.json.
inline std::filesystem::path TinyGazetteerPath() {
  return std::filesystem::path(MAWQITAR_SOURCE_DIR) / "tests/gazetteer/tiny.mwg";
}
inline std::filesystem::path RealGazetteerPath() {
  return std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data/gazetteer.mwg";
}

inline std::vector<std::uint8_t> TinyGazetteerBytes() {
  std::ifstream in(TinyGazetteerPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real gazetteer, opened once for all the tests of a program.
inline const Gazetteer& RealGazetteer() {
  static const Gazetteer g = Gazetteer::Open(RealGazetteerPath());
  return g;
}

inline std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
inline void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace mwq::test
