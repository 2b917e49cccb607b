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
// file, look the name up with a qualifier, close it. The target is 1 ms.
void BM_GazetteerOpenAndFind(benchmark::State& state) {
  for (auto _ : state) {
    const Gazetteer g = Gazetteer::Open(GazetteerPath());
    const TownMatches m = FindTowns(g, "Springfield, IL, US");
    benchmark::DoNotOptimize(m.towns.data());
  }
}
BENCHMARK(BM_GazetteerOpenAndFind)->Unit(benchmark::kMicrosecond);

// The same for a common name whose others are named too.
void BM_GazetteerOpenAndFindCommonName(benchmark::State& state) {
  for (auto _ : state) {
    const Gazetteer g = Gazetteer::Open(GazetteerPath());
    const TownMatches m = FindTowns(g, "san jose");
    benchmark::DoNotOptimize(m.towns.data());
  }
}
BENCHMARK(BM_GazetteerOpenAndFindCommonName)->Unit(benchmark::kMicrosecond);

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
