#include "png/png_file.h"

#include <png.h>

#include <cstdint>
#include <filesystem>

#include "platform/graphics_screen.h"
#include "platform/output_file.h"

namespace mwq {

std::string EncodePng(const GraphicsScreen& g, PngDeflate deflate) {
  std::uint8_t colourMap[kGraphicsColours * 3];
  for (int i = 0; i < kGraphicsColours; ++i) {
    const Rgb c = g.ColourOf(i);
    colourMap[3 * i] = c.r;
    colourMap[3 * i + 1] = c.g;
    colourMap[3 * i + 2] = c.b;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kGraphicsWidth;
  image.height = kGraphicsHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kGraphicsColours;
  if (deflate == PngDeflate::kFast) image.flags |= PNG_IMAGE_FLAG_FAST;
  // One compression into a buffer of the largest size the picture can take;
  // asking for the exact size first would compress it twice.
  std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(image), '\0');
  png_alloc_size_t size = bytes.size();
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, g.Pixels(), kGraphicsWidth, colourMap))
    throw PictureTrouble(std::string("the picture could not be encoded: ") + image.message);
  bytes.resize(size);
  png_image_free(&image);
  return bytes;
}

void WritePictureFile(const std::string& path, const std::string& bytes, std::ostream& out) {
  if (path == "-") {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw PictureTrouble("the picture could not be written to standard output");
    return;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw PictureTrouble("--png: " + path + " is a folder");
  int error = 0;
  switch (WriteOutputFile(path, bytes, &error)) {
    case OutputWrite::kWritten:
      return;
    case OutputWrite::kNotAFileKind:
      throw PictureTrouble("--png: " + path + " is neither a file nor a stream the picture can go into");
    case OutputWrite::kNotWritable:
      break;
  }
  throw PictureTrouble("--png: " + path + " " + NotWrittenText(error));
}

}  // namespace mwq
