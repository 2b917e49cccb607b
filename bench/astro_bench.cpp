#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <numbers>

#include "astro/calendar.h"
#include "astro/prayer_times.h"
#include "astro/solar_day.h"

namespace mwq {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr int kPlaceCount = 100;

PrayerInputs PlaceAt(double latitudeDegrees, double longitudeDegrees, std::int16_t height) {
  PrayerInputs in;
  in.latitude = latitudeDegrees * kRadiansPerDegree;
  in.longitude = longitudeDegrees;
  in.refLongitude = 15.0 * static_cast<int>(longitudeDegrees / 15.0);
  in.height = height;
  return in;
}

// One day's solar quantities and prayer times, as the day report computes them.
void BM_OneDay(benchmark::State& state) {
  PrayerInputs in = PlaceAt(51.0 + 32.0 / 60.0, 0.0, 110);
  PrayerDay day;
  for (auto _ : state) {
    in.sun = SolarDayFor(1, 1, 1994, in.latitude);
    day = PrayerTimesFor(in, day).day;
    benchmark::DoNotOptimize(day);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneDay);

// Every day of 2001 for 100 places spread from 66 S to 70 N (some beyond the
// polar circles, so the no-solution path is exercised too).
void BM_YearFor100Places(benchmark::State& state) {
  std::array<PrayerInputs, kPlaceCount> places;
  for (int i = 0; i < kPlaceCount; ++i) {
    places[i] =
        PlaceAt(-66.0 + 136.0 * i / (kPlaceCount - 1), -180.0 + 3.6 * i, static_cast<std::int16_t>(i * 20));
  }
  std::int64_t days = 0;
  for (auto _ : state) {
    for (PrayerInputs& in : places) {
      PrayerDay day;
      for (std::int16_t m = 1; m <= 12; ++m) {
        for (std::int16_t d = 1; d <= DaysInMonth(m, 0); ++d) {
          in.sun = SolarDayFor(d, m, 2001, in.latitude);
          day = PrayerTimesFor(in, day).day;
          benchmark::DoNotOptimize(day);
          ++days;
        }
      }
    }
  }
  state.SetItemsProcessed(days);
}
BENCHMARK(BM_YearFor100Places)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mwq
