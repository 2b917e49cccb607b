#include "png/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"

namespace mwq {
namespace {

// A picture with every colour index in it and a palette changed from the default.
void DrawSample(GraphicsScreen& g) {
  g.Open();
  for (int c = 0; c < kGraphicsColours; ++c) {
    g.SetColor(c);
    g.Line(0, c * 3, kGraphicsWidth - 1, kGraphicsHeight - 1 - c * 7);
    g.Circle(320, 240, 10 + 13 * c);
  }
  g.SetPalette(0, 63);
  g.SetPalette(15, 0);
}

// The encoder as it was: the size asked for first, then the picture
// compressed a second time into a buffer of exactly that size.
std::string TwoPassPng(const GraphicsScreen& g) {
  std::vector<std::uint8_t> indices(g.Pixels(), g.Pixels() + kGraphicsWidth * kGraphicsHeight);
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
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, indices.data(), 0, colourMap));
  std::string bytes(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, indices.data(), 0, colourMap));
  bytes.resize(size);
  return bytes;
}

// libpng's default deflate, as the two passes used it.
TEST(EncodePngTest, OnePassGivesTheSameBytesAsTwo) {
  GraphicsScreen g;
  DrawSample(g);
  EXPECT_EQ(EncodePng(g, PngDeflate::kSmallest), TwoPassPng(g));
  GraphicsScreen blank;
  blank.Open();
  EXPECT_EQ(EncodePng(blank, PngDeflate::kSmallest), TwoPassPng(blank));
}

TEST(EncodePngTest, ReadsBackAsTheIndicesAndTheirColours) {
  GraphicsScreen g;
  DrawSample(g);
  const std::string bytes = EncodePng(g);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << image.message;
  EXPECT_EQ(image.width, static_cast<png_uint_32>(kGraphicsWidth));
  EXPECT_EQ(image.height, static_cast<png_uint_32>(kGraphicsHeight));
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  int wrong = 0;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const Rgb want = g.ColourOf(g.At(x, y));
      const std::uint8_t* got = &rgb[(static_cast<std::size_t>(y) * kGraphicsWidth + x) * 3];
      wrong += got[0] != want.r || got[1] != want.g || got[2] != want.b;
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace mwq
