#pragma once

#include <ostream>

namespace mwq {

struct Program;

namespace cli {

// DEFAULT3.MWQ of p.folder into p.Settings, its default city into
// p.Place.name, never creating or changing the file. A missing file means
// the built-in defaults, said on `notes`; a file that cannot be read, is
// short or holds values out of range throws FileTrouble saying which and how.
void ReadSettingsOnly(Program& p, std::ostream& notes);

// DATA.MWQ of p.folder into the atlas table, never creating or changing it.
// A missing file means the built-in atlas (Greenwich), said on `notes`; one
// that cannot be read or is damaged throws FileTrouble.
void ReadAtlasOnly(Program& p, std::ostream& notes);

}  // namespace cli
}  // namespace mwq
