#include "sixel/sixel_terminal_graphics.h"

#include <gtest/gtest.h>
#include <sixel.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"

namespace mwq {
namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row by row
};

// The picture a sixel stream shows, through libsixel's own decoder.
Decoded Decode(const std::string& stream) {
  sixel_allocator_t* allocator = nullptr;
  EXPECT_TRUE(SIXEL_SUCCEEDED(sixel_allocator_new(&allocator, nullptr, nullptr, nullptr, nullptr)));
  std::string bytes = stream;
  unsigned char* indices = nullptr;
  unsigned char* palette = nullptr;
  int ncolours = 0;
  Decoded d;
  const SIXELSTATUS status =
      sixel_decode_raw(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                       &indices, &d.width, &d.height, &palette, &ncolours, allocator);
  EXPECT_TRUE(SIXEL_SUCCEEDED(status)) << "the stream does not decode";
  if (SIXEL_SUCCEEDED(status)) {
    for (int i = 0; i < d.width * d.height; ++i) {
      const int index = indices[i];
      EXPECT_LT(index, ncolours);
      d.pixels.push_back({palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]});
    }
  }
  sixel_allocator_free(allocator, indices);
  sixel_allocator_free(allocator, palette);
  sixel_allocator_unref(allocator);
  return d;
}

// Sixel colours are percentages: a channel comes back within 255 / 200.
void ExpectNear(const Rgb& actual, const Rgb& expected, const std::string& where) {
  EXPECT_NEAR(actual.r, expected.r, 2) << where;
  EXPECT_NEAR(actual.g, expected.g, 2) << where;
  EXPECT_NEAR(actual.b, expected.b, 2) << where;
}

// The screen's colours after the program changed some palette entries, so a
// stream sent through the default palette would show wrong colours.
std::array<Rgb, kGraphicsColours> ChangedPalette() {
  GraphicsScreen screen;
  screen.SetPalette(1, 36);  // red at two thirds and one third
  screen.SetPalette(14, 7);  // light grey
  screen.SetPalette(0, 1);   // blue background
  std::array<Rgb, kGraphicsColours> colours{};
  for (int i = 0; i < kGraphicsColours; ++i) colours[i] = screen.ColourOf(i);
  return colours;
}

TEST(EncodeSixel, DecodesToTheSamePixelsThroughThePalette) {
  // Not a whole number of six-row bands, every colour index present, and
  // neighbouring pixels of different colours in both directions.
  constexpr int kW = 11, kH = 9;
  std::vector<std::uint8_t> indices(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) indices[y * kW + x] = static_cast<std::uint8_t>((x * 3 + y * 5) % 16);
  const auto colours = ChangedPalette();
  for (int scale : {1, 2, 3}) {
    const Decoded d = Decode(EncodeSixel(indices.data(), kW, kH, colours, scale));
    ASSERT_EQ(d.width, kW * scale);
    ASSERT_EQ(d.height, kH * scale);
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x)
        ExpectNear(
            d.pixels[y * d.width + x], colours[indices[(y / scale) * kW + x / scale]],
            "scale " + std::to_string(scale) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  }
}

TEST(EncodeSixel, UsesSevenBitControlsOnly) {
  const std::uint8_t pixels[] = {1, 2, 3, 4};
  const std::string stream = EncodeSixel(pixels, 2, 2, ChangedPalette());
  ASSERT_FALSE(stream.empty());
  EXPECT_EQ(stream.substr(0, 2), "\033P");  // DCS, not the C1 byte UTF-8 terminals refuse
  EXPECT_EQ(stream.substr(stream.size() - 2), "\033\\");
  for (unsigned char c : stream) EXPECT_LT(c, 0x80);
}

TEST(SixelScaleFor, LargestWholeFactorThatFits) {
  struct Case {
    int width, height, scale;
  } cases[] = {
      {0, 0, 1},        // size unknown
      {480, 325, 1},    // smaller than the picture: shown as it is
      {640, 480, 1},    // exactly
      {1279, 960, 1},   // one pixel short of twice the width
      {1280, 959, 1},   // one pixel short of twice the height
      {1280, 960, 2},   // twice exactly
      {2000, 1000, 2},  // the height limits it
      {3840, 2100, 4},  // the width and height both allow four
  };
  for (const Case& c : cases)
    EXPECT_EQ(SixelScaleFor(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

// What the back-end wrote to its descriptor since the last call.
class Written {
 public:
  Written() : file_(std::tmpfile()) {}
  ~Written() { std::fclose(file_); }
  int Fd() const { return fileno(file_); }
  std::string Take() {
    std::string all;
    char chunk[4096];
    lseek(Fd(), static_cast<off_t>(offset_), SEEK_SET);
    for (ssize_t n; (n = read(Fd(), chunk, sizeof chunk)) > 0;)
      all.append(chunk, static_cast<std::size_t>(n));
    offset_ += all.size();
    return all;
  }

 private:
  std::FILE* file_;
  std::size_t offset_ = 0;
};

TEST(SixelTerminalGraphics, DrawsTheScreenAtHomeOnlyWhenItChanged) {
  Written out;
  SixelTerminalGraphics backend(out.Fd(), true);
  GraphicsScreen screen(&backend);
  ASSERT_EQ(screen.Open(), graph_result::kOk);
  screen.SetPalette(2, 36);
  screen.SetColor(2);
  screen.Line(10, 20, 100, 20);
  screen.PutPixel(639, 479, 15);
  screen.Flush();

  std::string bytes = out.Take();
  // The cursor saved and hidden, the terminal cleared, the picture from the
  // top left corner, the cursor back.
  std::string before = "\0337\033[?25l\033[0;40m\033[H\033[2J";
  const std::string after = "\0338";
  ASSERT_GT(bytes.size(), before.size() + after.size());
  ASSERT_EQ(bytes.substr(0, before.size()), before);
  ASSERT_EQ(bytes.substr(bytes.size() - after.size()), after);
  Decoded d = Decode(bytes.substr(before.size(), bytes.size() - before.size() - after.size()));
  ASSERT_EQ(d.width, kGraphicsWidth);
  ASSERT_EQ(d.height, kGraphicsHeight);
  for (int y : {0, 19, 20, 21, 479})
    for (int x : {0, 9, 10, 55, 100, 101, 639})
      ExpectNear(d.pixels[y * kGraphicsWidth + x], screen.ColourOf(screen.At(x, y)),
                 "(" + std::to_string(x) + ", " + std::to_string(y) + ")");
  ExpectNear(d.pixels[20 * kGraphicsWidth + 50], EgaColourToRgb(36), "the line");

  screen.Flush();
  EXPECT_EQ(out.Take(), "") << "drawn again without a change";

  screen.SetPalette(2, 63);  // a palette change alone is a change too
  screen.Flush();
  bytes = out.Take();
  before = "\0337\033[H";  // the same area covered again: no clearing
  ASSERT_GT(bytes.size(), before.size() + after.size());
  ASSERT_EQ(bytes.substr(0, before.size()), before);
  d = Decode(bytes.substr(before.size(), bytes.size() - before.size() - after.size()));
  ExpectNear(d.pixels[20 * kGraphicsWidth + 50], EgaColourToRgb(63), "the line after the palette change");

  screen.Close();
  EXPECT_EQ(out.Take(), "\033[?25h") << "the cursor hidden for the picture is shown again";
  screen.PutPixel(1, 1, 3);
  screen.Flush();
  EXPECT_EQ(out.Take(), "") << "drawn after closing";
}

TEST(SixelTerminalGraphics, ATerminalWithoutSixelDoesNotOpen) {
  Written out;
  SixelTerminalGraphics backend(out.Fd(), false);
  GraphicsScreen screen(&backend);
  EXPECT_EQ(screen.Open(), graph_result::kNotDetected);
  EXPECT_NE(screen.ErrorMessage().find("sixel"), std::string::npos) << screen.ErrorMessage();
  screen.Flush();
  EXPECT_EQ(out.Take(), "");
}

}  // namespace
}  // namespace mwq
