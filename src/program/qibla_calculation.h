#pragma once

#include "program/program.h"

namespace mwq {

// The Qibla and distance for p.Place (degrees) into p.Qibla, then the magnetic
// declination for p.Place on p.CurrentDate into p.Magnetic, with the model file
// read afresh from the working folder. A bearing that cannot be worked out is
// reported at the cursor, followed by a pause.
void ComputeQibla(Program& p);

}  // namespace mwq
