#include "app/calculation_drivers.h"

#include "app/program.h"

namespace mwq {

// The place, date and report screens arrive with the atlas and report work;
// until then these choices return straight to the menu.
void CalculateDay(Program&) {}

void CalculateMonth(Program&) {}

}  // namespace mwq
