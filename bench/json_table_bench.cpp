#include <benchmark/benchmark.h>

#include <string>

#include "formats/machine_formats.h"
#include "runs/timetable.h"
#include "support/json_table_reference.h"

namespace mwq {
namespace {

// Mecca's year as /v1/year?town=Mecca&year=2027 answers it: 2,190 times,
// some 400 kB of JSON.
TimetableQuery MeccaQuery() {
  TimetableQuery q;
  q.place.name = "MECCA";
  q.place.latitude = 21.42664;
  q.place.longitude = 39.82563;
  q.place.refLongitude = 45.0;
  q.zone = "Asia/Riyadh";
  q.hijri = HijriReckoning{};
  return q;
}

void BM_YearTimetable(benchmark::State& state) {
  const TimetableQuery q = MeccaQuery();
  for (auto _ : state) benchmark::DoNotOptimize(YearTimetable(q, 2027));
}
BENCHMARK(BM_YearTimetable)->Unit(benchmark::kMicrosecond);

// The JSON written straight; its peer below, the same bytes as a tree dumped.
void BM_YearJson(benchmark::State& state) {
  const TimetableQuery q = MeccaQuery();
  const Timetable table = YearTimetable(q, 2027);
  for (auto _ : state) benchmark::DoNotOptimize(JsonTable(q, table));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * JsonTable(q, table).size()));
}
BENCHMARK(BM_YearJson)->Unit(benchmark::kMicrosecond);

void BM_YearJsonTree(benchmark::State& state) {
  const TimetableQuery q = MeccaQuery();
  const Timetable table = YearTimetable(q, 2027);
  for (auto _ : state) benchmark::DoNotOptimize(reference::JsonTable(q, table));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * JsonTable(q, table).size()));
}
BENCHMARK(BM_YearJsonTree)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mwq
