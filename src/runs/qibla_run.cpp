#include "runs/qibla_run.h"

#include <memory>

namespace mwq {

namespace {

constexpr double kSeaLevel = 0.0;       // km above the ellipsoid
constexpr char kMarkApproximate = 'Y';  // anything but 'X' lets the model mark an extrapolation

}  // namespace

QiblaRun RunQibla(const Place& place, const Date& date, std::istream* modelFile,
                  const QiblaResult& previous) {
  QiblaRun run;
  const QiblaOutcome outcome = QiblaFor(place.latitude, place.longitude, previous);
  run.qibla = outcome.result;
  run.zeroDenominator = outcome.zeroDenominator;
  // The model keeps sizeable tables: on the heap, not on the caller's stack.
  auto model = std::make_unique<MagneticModel>();
  model->Load(MagneticLoadOptions{}, modelFile);
  model->Compute(kSeaLevel, place.latitude, place.longitude, DecimalYear(date.day, date.month, date.year),
                 kMarkApproximate);
  run.magnetic = model->Result();
  return run;
}

}  // namespace mwq
