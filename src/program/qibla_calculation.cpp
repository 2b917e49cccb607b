#include "program/qibla_calculation.h"

#include <optional>
#include <sstream>
#include <string>

#include "program/data_files.h"

namespace mwq {

void ComputeQibla(Program& p) {
  // Read at every request, so a model file replaced meanwhile is used at once.
  const std::optional<std::string> model = ReadModelFile(DataFilePath(p, kModelFileName));
  std::istringstream file(model.value_or(""));
  const QiblaRun run = RunQibla(p.Place, p.CurrentDate, model ? &file : nullptr, p.Qibla);
  if (run.zeroDenominator) {
    p.screen.WriteLn(kQiblaUnavailableMessage);
    p.delay.Pause(kQiblaUnavailablePauseMs);
  }
  TakeQibla(p, run);
}

}  // namespace mwq
