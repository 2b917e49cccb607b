#pragma once

#include "program/program.h"

namespace mwq {

// The Qibla report's values for the current place and date into the current
// run, with the model file read afresh from the working folder (or the
// installed copy). A bearing that cannot be worked out is reported at the
// cursor, followed by a pause.
void ComputeQibla(Program& p);

}  // namespace mwq
