#include <benchmark/benchmark.h>

#include <filesystem>

#include "gazetteer/gazetteer.h"
#include "gazetteer/nearest_town.h"
#include "gazetteer/town_lookup.h"

namespace mwq {
namespace {

const std::filesystem::path& GazetteerPath() {
  static const std::filesystem::path path = std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data/gazetteer.mwg";
  return path;
}

// What a command adds for a town given by name: open (map and check) the
// file, look the name up, close it. The target is 1 ms. A common name brings
// its others, each with what picks it.
void BM_GazetteerOpenAndFind(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    const Gazetteer g = Gazetteer::Open(GazetteerPath());
    const TownMatches m = FindTowns(g, name);
    benchmark::DoNotOptimize(m.towns.data());
  }
}
BENCHMARK_CAPTURE(BM_GazetteerOpenAndFind, qualified, "Springfield, IL, US")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GazetteerOpenAndFind, common_name, "san jose")->Unit(benchmark::kMicrosecond);

// A position's zone: open the file and find the nearest town in central Europe,
// where the latitude bands are fullest.
void BM_GazetteerOpenAndNearest(benchmark::State& state) {
  for (auto _ : state) {
    const Gazetteer g = Gazetteer::Open(GazetteerPath());
    const auto near = NearestTown(g, 50.11, 8.68);
    benchmark::DoNotOptimize(near);
  }
}
BENCHMARK(BM_GazetteerOpenAndNearest)->Unit(benchmark::kMicrosecond);

// The full-screen program's way beside the mapped one above: the whole file
// copied into memory, which nothing done to the file can reach, then a name
// found. Paid once a session (and when the file changes); too dear for every
// subcommand, which maps instead.
void BM_GazetteerCopyAndFind(benchmark::State& state) {
  for (auto _ : state) {
    const Gazetteer g = Gazetteer::Open(GazetteerPath(), FileAccess::kCopied);
    const TownMatches m = FindTowns(g, "Springfield, IL, US");
    benchmark::DoNotOptimize(m.towns.data());
  }
}
BENCHMARK(BM_GazetteerCopyAndFind)->Unit(benchmark::kMicrosecond);

// What a subcommand pays before each lookup to see whether the file changed.
void BM_GazetteerChangedCheck(benchmark::State& state) {
  const Gazetteer g = Gazetteer::Open(GazetteerPath());
  for (auto _ : state) benchmark::DoNotOptimize(g.FileChanged());
}
BENCHMARK(BM_GazetteerChangedCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mwq
