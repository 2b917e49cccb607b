#pragma once

#include <optional>
#include <string>

namespace mwq {

// Another program may have saved the atlas while this one edited it. Given
// the file's image as this program last read it (base), the image with this
// program's edit (mine) and the image on disk now (disk), the disk's image
// with the one edit applied: towns added, removed or changed by name. Nothing
// when the edit cannot be applied as made: a town removed or changed that
// the other program changed too, a name added that it added differently, or
// no room left. Images are DATA.MWQ files, header and towns.
std::optional<std::string> MergeAtlasEdit(const std::string& base, const std::string& mine,
                                          const std::string& disk);

}  // namespace mwq
