#pragma once

#include <string_view>

namespace mwq {

struct Program;

// Draws the towns at sorted positions first..last, one a row from (column,
// row) down, with the arrows of a longer list and "<<" after the town whose
// name is `marked` (compared exactly, so pass it upper-cased). Only draws.
void DrawTownList(Program& p, int column, int row, int first, int last, std::string_view marked);

}  // namespace mwq
