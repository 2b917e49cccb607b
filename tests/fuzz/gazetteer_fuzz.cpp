// The input is gazetteer.mwg. Whatever it holds, opening it and looking towns
// up either works or says the file is damaged: never a read outside its bytes.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "gazetteer/gazetteer.h"
#include "gazetteer/gazetteer_trouble.h"
#include "gazetteer_use.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mwq;
  try {
    fuzz::UseGazetteer(Gazetteer::FromBytes(std::vector<std::uint8_t>(data, data + size), "fuzzed.mwg"));
  } catch (const GazetteerTrouble& t) {
    fuzz::Require(t.kind() == GazetteerTrouble::Kind::kDamaged, "bytes are damaged, never missing");
  }
  return 0;
}
