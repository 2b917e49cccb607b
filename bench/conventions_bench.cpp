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

// Every day of 2027 at Tromso by mwl under a polar rule (0: nearest-day,
// 1: nearest-latitude): a third of its days lack a time and look for it.
void BM_PolarYear(benchmark::State& state) {
  ConventionRequest request;
  request.place = {69.65, 18.96, 0.0};
  request.method = *FindMethod("mwl").value;
  request.highLatitude = HighLatitudeRule::kNone;
  request.polar = state.range(0) == 0 ? PolarRule::kNearestDay : PolarRule::kNearestLatitude;
  request.year = 2027;
  constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (auto _ : state) {
    for (int month = 1; month <= 12; ++month) {
      request.month = month;
      for (int day = 1; day <= kMonthDays[month - 1]; ++day) {
        request.day = day;
        benchmark::DoNotOptimize(ConventionDayFor(request));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_PolarYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mwq::conventions
