#pragma once

namespace mwq {

struct Program;

// The whole atlas in name order, ten towns a page; PgUp and PgDn page, SPACE
// or ESC (which sets EscapeFlag) return. The caller has loaded the atlas and
// sorted its index.
void BrowseAtlas(Program& p);

// Draws the table screen for sorted positions first..last, the towns from
// (column, row) down on every second row. Only draws.
void ShowAtlasPage(Program& p, int column, int row, int first, int last);

}  // namespace mwq
