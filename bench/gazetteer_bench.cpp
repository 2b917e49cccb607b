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

}  // namespace
}  // namespace mwq
