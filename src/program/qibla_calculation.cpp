#include "program/qibla_calculation.h"

#include <fstream>

#include "program/data_files.h"

namespace mwq {

void ComputeQibla(Program& p) {
  // Read at every request, so a model file replaced meanwhile is used at once.
  std::ifstream file(DataFilePath(p, kModelFileName), std::ios::binary);
  const QiblaRun run = RunQibla(p.Place, p.CurrentDate, file.is_open() ? &file : nullptr, p.Qibla);
  if (run.zeroDenominator) {
    p.screen.WriteLn(kQiblaUnavailableMessage);
    p.delay.Pause(kQiblaUnavailablePauseMs);
  }
  TakeQibla(p, run);
}

}  // namespace mwq
