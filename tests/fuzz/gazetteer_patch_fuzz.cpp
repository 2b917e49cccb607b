// The real gazetteer.mwg with a few bytes changed: the input is a list of
// (offset, value) pairs, five bytes each (the offset little-endian, taken
// modulo the file's size). A whole file is too large for the fuzzer to make;
// changing one at chosen places reaches the tables deep inside it.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_check.h"
#include "gazetteer/gazetteer.h"
#include "gazetteer/gazetteer_trouble.h"
#include "gazetteer_use.h"

namespace {

constexpr std::size_t kPatchSize = 5;

const std::vector<std::uint8_t>& RealFile() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::ifstream in(MAWQITAR_GAZETTEER_FILE, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }();
  mwq::fuzz::Require(!bytes.empty(), "the real gazetteer is there");
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mwq;
  std::vector<std::uint8_t> bytes = RealFile();
  for (std::size_t at = 0; at + kPatchSize <= size; at += kPatchSize) {
    const std::uint32_t offset =
        data[at] | data[at + 1] << 8 | data[at + 2] << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
    bytes[offset % bytes.size()] = data[at + 4];
  }
  try {
    fuzz::UseGazetteer(Gazetteer::FromBytes(std::move(bytes), "patched.mwg"));
  } catch (const GazetteerTrouble& t) {
    fuzz::Require(t.kind() == GazetteerTrouble::Kind::kDamaged, "bytes are damaged, never missing");
  }
  return 0;
}
