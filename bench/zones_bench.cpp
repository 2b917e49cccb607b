#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "zones/time_zone.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kZone = "Europe/London";
constexpr benchmark::IterationCount kLoads = 500;

// Copies of the system's zone file, each in a database folder of its own and
// each with other bytes in the header's unused part (bytes 5 to 12), so that
// every load is a process's first: CCTZ keeps the zones it has parsed under
// their bytes, and glibc keeps the last file it read under its name.
class FreshZoneFiles {
 public:
  FreshZoneFiles() {
    std::ifstream in(fs::path("/usr/share/zoneinfo") / kZone, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    std::string pattern = (fs::temp_directory_path() / "mawqitar-zones-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    // From anywhere: the copies of a repetition are none of an earlier one's.
    made_ = std::random_device{}() * 0x100000000ULL + std::random_device{}();
  }
  ~FreshZoneFiles() {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  bool Ready() const { return !root_.empty() && bytes_.size() > 20; }

  // A new database folder holding the zone.
  fs::path Next() {
    ++made_;
    for (int i = 0; i < 8; ++i) bytes_[5 + i] = static_cast<char>(made_ >> (8 * i));
    const fs::path database = root_ / std::to_string(made_);
    fs::create_directories((database / kZone).parent_path());
    std::ofstream(database / kZone, std::ios::binary) << bytes_;
    return database;
  }

 private:
  std::string bytes_;
  fs::path root_;
  unsigned long long made_ = 0;
};

// The first zone of a process: its file read and checked, parsed by CCTZ,
// and the offset now. The target is 0.1 ms. The first instant after the
// listed transitions (2037) has CCTZ parse the closing rule too.
void BM_FirstZone(benchmark::State& state, bool after2037) {
  FreshZoneFiles files;
  if (!files.Ready()) return state.SkipWithError("no zone file to copy");
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::chrono::sys_seconds at =
      after2037 ? std::chrono::sys_days(std::chrono::year{2040} / 7 / 1) : now;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path database = files.Next();
    state.ResumeTiming();
    const TimeZone zone = TimeZone::Named(kZone, database);
    benchmark::DoNotOptimize(zone.OffsetAt(at));
  }
}
BENCHMARK_CAPTURE(BM_FirstZone, now, false)->Iterations(kLoads)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstZone, in_2040, true)->Iterations(kLoads)->Unit(benchmark::kMicrosecond);

// Its peer: glibc reading the same file for TZ and giving the local time now.
void BM_FirstZoneGlibc(benchmark::State& state) {
  FreshZoneFiles files;
  if (!files.Ready()) return state.SkipWithError("no zone file to copy");
  const char* before = getenv("TZ");
  const std::string kept = before ? before : "";
  const time_t now = time(nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string tz = ":" + (files.Next() / kZone).string();
    state.ResumeTiming();
    setenv("TZ", tz.c_str(), 1);
    tzset();
    struct tm local {};
    localtime_r(&now, &local);
    benchmark::DoNotOptimize(local.tm_gmtoff);
  }
  if (before) {
    setenv("TZ", kept.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}
BENCHMARK(BM_FirstZoneGlibc)->Iterations(kLoads)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mwq
