#include "program/qibla_calculation.h"

#include <fstream>

#include "program/data_files.h"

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

  // Read at every request, so a model file replaced meanwhile is used at once;
  // the installed copy when the working folder has none.
  std::ifstream file(DataFilePath(p, kModelFileName), std::ios::binary);
  p.Magnetic.Load(MagneticLoadOptions{}, file.is_open() ? &file : nullptr);
  const Date& d = p.CurrentDate;
  p.Magnetic.Compute(kSeaLevel, p.Place.latitude, p.Place.longitude, DecimalYear(d.day, d.month, d.year),
                     kMarkApproximate);
}

}  // namespace mwq
