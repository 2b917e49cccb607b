#include "program/qibla_calculation.h"

#include <fstream>

namespace mwq {

namespace {

constexpr const char* kModelFileName = "magmodel.dat";
constexpr double kSeaLevel = 0.0;       // km above the ellipsoid
constexpr char kMarkApproximate = 'Y';  // anything but 'X' lets the model mark an extrapolation

}  // namespace

void ComputeQibla(Program& p) {
  const QiblaOutcome outcome = QiblaFor(p.Place.latitude, p.Place.longitude, p.Qibla);
  p.Qibla = outcome.result;
  if (outcome.zeroDenominator) {
    p.screen.WriteLn(kQiblaUnavailableMessage);
    p.delay.Pause(kQiblaUnavailablePauseMs);
  }

  // Read at every request, so a model file replaced meanwhile is used at once.
  std::ifstream file(p.FilePath(kModelFileName), std::ios::binary);
  p.Magnetic.Load(MagneticLoadOptions{}, file.is_open() ? &file : nullptr);
  const Date& d = p.CurrentDate;
  p.Magnetic.Compute(kSeaLevel, p.Place.latitude, p.Place.longitude, DecimalYear(d.day, d.month, d.year),
                     kMarkApproximate);
}

}  // namespace mwq
