// The input is a zone file. Whatever it holds, it is refused as damaged or
// read as a zone whose clock stays within 25 hours of UTC (and whose changes
// are whole steps) at any instant asked: never a read outside its bytes, an
// abort or a hang, in the program's checks or in CCTZ behind them.
#include <chrono>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "zones/time_zone.h"
#include "zones/zone_file.h"

namespace {

using namespace std::chrono;

constexpr hours kFarthest{26};
// CCTZ keeps every zone it has parsed, under its bytes, for the life of the
// process: a handful in the program, one for each input here. Past this many
// the target checks the program's reader alone, so that a long run stays
// within libFuzzer's memory limit (about 1.2 KiB an input is kept).
constexpr std::uint64_t kZonesParsed = 400'000;

void Use(const mwq::TimeZone& zone) {
  for (const sys_seconds at : {sys_seconds{sys_days(1900y / 1 / 1)}, sys_seconds{sys_days(2026y / 7 / 1)},
                               sys_seconds{sys_days(2040y / 3 / 11)}, sys_seconds{sys_days(2300y / 12 / 31)},
                               sys_seconds{seconds{-(1LL << 40)}}, sys_seconds{seconds{1LL << 40}}}) {
    const seconds offset = zone.OffsetAt(at);
    mwq::fuzz::Require(abs(offset) <= kFarthest, "an offset within 26 hours");
    (void)zone.IsSummerTimeAt(at);
    const mwq::StandardTime standard = zone.StandardTimeAround(at);
    mwq::fuzz::Require(abs(standard.offset) <= kFarthest, "a standard offset within 26 hours");
    // The clock time of an instant stands for an instant near it.
    const sys_seconds back = zone.InstantOf(local_seconds{(at + offset).time_since_epoch()});
    mwq::fuzz::Require(abs(back - at) <= 2 * kFarthest, "a clock time's instant near the instant");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static std::uint64_t parsed = 0;
  if (parsed == kZonesParsed) {
    (void)mwq::ZoneFileFault(bytes);
    return 0;
  }
  ++parsed;
  try {
    Use(mwq::TimeZone::FromZoneFile(bytes, "Fuzzed/Zone", "fuzzed"));
    mwq::fuzz::Require(!mwq::ZoneFileFault(bytes), "a zone read from bytes that passed the checks");
  } catch (const mwq::ZoneTrouble& t) {
    mwq::fuzz::Require(t.kind() == mwq::ZoneTrouble::Kind::kDamagedFile, "bytes are damaged, never unknown");
  }
  return 0;
}
