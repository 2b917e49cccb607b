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
  // The file's size beside its time: the target is at most 20 MB.
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(GazetteerPath())) / 1e6;
}
BENCHMARK_CAPTURE(BM_GazetteerOpenAndFind, qualified, "Springfield, IL, US")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GazetteerOpenAndFind, common_name, "san jose")->Unit(benchmark::kMicrosecond);

// A lookup in a file already open, as the full-screen program and a
// --places run make them: the target is at most 50 microseconds. An
// alternate name, a qualified one, one in Arabic script, a common name.
void BM_GazetteerWarmFind(benchmark::State& state, const char* name) {
  const Gazetteer g = Gazetteer::Open(GazetteerPath());
  for (auto _ : state) {
    const TownMatches m = FindTowns(g, name);
    benchmark::DoNotOptimize(m.towns.data());
  }
}
BENCHMARK_CAPTURE(BM_GazetteerWarmFind, alternate, "Kiev")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GazetteerWarmFind, country_name, "Cologne, Germany")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GazetteerWarmFind, arabic, "القاهرة")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GazetteerWarmFind, common_name, "san jose")->Unit(benchmark::kMicrosecond);

// The names offered for one that matches nothing: every key of the file
// compared, once, on the way to a refusal.
void BM_GazetteerClosestNames(benchmark::State& state) {
  const Gazetteer g = Gazetteer::Open(GazetteerPath());
  for (auto _ : state) {
    const TownMatches m = ClosestTowns(g, "Kiyv", 5);
    benchmark::DoNotOptimize(m.towns.data());
  }
}
BENCHMARK(BM_GazetteerClosestNames)->Unit(benchmark::kMillisecond);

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
