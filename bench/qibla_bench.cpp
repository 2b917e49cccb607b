#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "qibla/magnetic_model.h"
#include "qibla/qibla_direction.h"

namespace mwq {
namespace {

// A full degree-12 model file in the layout of magmodel.dat, held in memory
// (made-up coefficients of the right size: parsing and summing cost the same).
std::string ModelText() {
  std::string text = "    2025.0            BENCH\n";
  char line[64];
  for (int n = 1; n <= 12; ++n) {
    for (int m = 0; m <= n; ++m) {
      const double g = 30000.0 / (n * n * n) * (m % 2 == 0 ? -1.0 : 1.0);
      const double h = m == 0 ? 0.0 : 0.5 * g;
      std::snprintf(line, sizeof line, "%3d%3d%10.1f%10.1f%11.1f%11.1f\n", n, m, g, h, g / 1000.0,
                    h / 1000.0);
      text += line;
    }
  }
  return text + "999999999999999999999999999999999999999999999999\n";
}

// One Qibla request: bearing and distance, one load of the model from its text
// and one declination.
void BM_QiblaRequest(benchmark::State& state) {
  const std::string text = ModelText();
  for (auto _ : state) {
    const QiblaOutcome q = QiblaFor(51.0 + 32.0 / 60.0, 0.0, QiblaResult{});
    std::istringstream file(text);
    MagneticModel model;
    model.Load(MagneticLoadOptions{}, &file);
    model.Compute(0.0, 51.0 + 32.0 / 60.0, 0.0, DecimalYear(15, 3, 2026), 'Y');
    benchmark::DoNotOptimize(q);
    benchmark::DoNotOptimize(model.Result());
  }
}
BENCHMARK(BM_QiblaRequest);

}  // namespace
}  // namespace mwq
