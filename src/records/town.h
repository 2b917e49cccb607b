#pragma once

#include <array>
#include <cstdint>

namespace mwq {

constexpr int kTownRecordSize = 56;
constexpr int kAtlasCapacity = 1000;  // towns; the table has one more slot, the header

// One atlas entry exactly as stored in the file, so that bytes no operation
// changed are written back as they were read. The fields are read and
// written through the codec in records/town_codec.h.
struct Town {
  std::array<std::uint8_t, kTownRecordSize> bytes{};
};

}  // namespace mwq
