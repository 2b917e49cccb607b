#pragma once

#include <ostream>
#include <string>

namespace mwq {

class GraphicsScreen;

namespace cli {

// The whole framebuffer as an indexed PNG whose 16 palette entries are the
// colours the indices show as now (so the black-and-white view comes out
// black on white).
std::string EncodePng(const GraphicsScreen& g);

// Puts `bytes` under `path`, all or nothing: a temporary file renamed into
// place, so a failed run leaves no partial picture. "-" is standard output.
// Throws FileTrouble when the file cannot be written.
void WritePictureFile(const std::string& path, const std::string& bytes, std::ostream& out);

}  // namespace cli
}  // namespace mwq
