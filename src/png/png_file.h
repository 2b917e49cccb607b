#pragma once

#include <ostream>
#include <stdexcept>
#include <string>

namespace mwq {

class GraphicsScreen;

// The picture could not be encoded or written; the message says which and why.
class PictureTrouble : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole framebuffer as an indexed PNG whose 16 palette entries are the
// colours the indices show as now (so the black-and-white view comes out
// black on white). kFast is libpng's quicker deflate: the pictures of the
// graph and the map come out a few per cent larger in a fraction of the time
// (see the README's Benchmarks).
enum class PngDeflate { kFast, kSmallest };
std::string EncodePng(const GraphicsScreen& g, PngDeflate deflate = PngDeflate::kFast);

// Puts `bytes` under `path`, all or nothing: a temporary file renamed into
// place, so a failed run leaves no partial picture. "-" is standard output.
// Throws PictureTrouble when the file cannot be written.
void WritePictureFile(const std::string& path, const std::string& bytes, std::ostream& out);

}  // namespace mwq
