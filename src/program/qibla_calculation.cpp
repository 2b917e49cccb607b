#include "program/qibla_calculation.h"

#include "program/data_files.h"

namespace mwq {

void ComputeQibla(Program& p) {
  // Read at every request, so a model file replaced meanwhile is used at once.
  const QiblaRun run = QiblaOfFolder(p.Place, p.CurrentDate, p.folder, p.Qibla);
  if (run.zeroDenominator) {
    p.screen.WriteLn(kQiblaUnavailableMessage);
    p.delay.Pause(kQiblaUnavailablePauseMs);
  }
  TakeQibla(p, run);
}

}  // namespace mwq
