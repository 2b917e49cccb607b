#include <benchmark/benchmark.h>

#include "conventions/convention_day.h"
#include "conventions/method.h"

namespace mwq::conventions {
namespace {

// One place-day by a named method on the exact sun: every event iterated
// with the sun at its own instant, the high-latitude rule and rounding.
void BM_ConventionDay(benchmark::State& state) {
  ConventionRequest request;
  request.place = {51.5074, -0.1278, 35.0};
  request.method = *FindMethod("mwl").value;
  request.year = 2025;
  request.month = 9;
  int day = 0;
  for (auto _ : state) {
    request.day = 1 + day++ % 28;
    benchmark::DoNotOptimize(ConventionDayFor(request));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConventionDay);

}  // namespace
}  // namespace mwq::conventions
