#include "sixel/sixel_terminal_graphics.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sixel.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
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

TEST(SixelFitFor, ShrinksToFitOrEnlargesByAWholeFactor) {
  struct Case {
    int areaWidth, areaHeight;
    SixelFit fit;
  } cases[] = {
      {480, 312, {416, 312, 0}},     // xterm -ti vt340's 6 x 13 cells: the height limits it
      {640, 384, {512, 384, 0}},     // 8 x 16 cells
      {400, 480, {400, 300, 0}},     // the width limits it
      {639, 480, {639, 479, 0}},     // one pixel short
      {800, 480, {640, 480, 1}},     // fits once
      {1920, 1037, {1280, 960, 2}},  // enlarged as before
      {0, 0, {640, 480, 1}},         // nothing known: as it is
  };
  for (const Case& c : cases) {
    const SixelFit fit = SixelFitFor(c.areaWidth, c.areaHeight);
    EXPECT_EQ(fit.width, c.fit.width) << c.areaWidth << " x " << c.areaHeight;
    EXPECT_EQ(fit.height, c.fit.height) << c.areaWidth << " x " << c.areaHeight;
    EXPECT_EQ(fit.scale, c.fit.scale) << c.areaWidth << " x " << c.areaHeight;
  }
}

// A line one pixel wide at any column or row of the picture is still seen
// when it is shrunk by the ratio of a small terminal, in its own colour.
TEST(ShrinkIndices, KeepsEveryOnePixelLine) {
  constexpr int kW = 64, kH = 48, kOutW = 41, kOutH = 31;
  for (bool vertical : {true, false}) {
    for (int at = 0; at < (vertical ? kW : kH); ++at) {
      std::vector<std::uint8_t> indices(kW * kH, 0);
      for (int i = 0; i < (vertical ? kH : kW); ++i) indices[vertical ? i * kW + at : at * kW + i] = 9;
      const std::vector<std::uint8_t> out = ShrinkIndices(indices.data(), kW, kH, kOutW, kOutH);
      ASSERT_EQ(out.size(), static_cast<std::size_t>(kOutW * kOutH));
      int lineLength = 0;
      for (int y = 0; y < kOutH; ++y)
        for (int x = 0; x < kOutW; ++x) {
          const std::uint8_t c = out[y * kOutW + x];
          ASSERT_TRUE(c == 0 || c == 9) << "a colour not in the picture";
          lineLength += c == 9;
        }
      // Whole along its length, one or two new pixels thick.
      const int length = vertical ? kOutH : kOutW;
      EXPECT_GE(lineLength, length) << (vertical ? "column " : "row ") << at;
      EXPECT_LE(lineLength, 2 * length) << (vertical ? "column " : "row ") << at;
    }
  }
}

TEST(ShrinkIndices, TheColourMostOfABoxShowsWins) {
  // 4 x 2 to 2 x 1: boxes of 2 x 2. Background loses to any colour.
  const std::uint8_t indices[] = {3, 3, 0, 0,  //
                                  3, 5, 0, 7};
  EXPECT_EQ(ShrinkIndices(indices, 4, 2, 2, 1), (std::vector<std::uint8_t>{3, 7}));
}

// The back-end in terminals of the given pixel size at 80 x 25 cells, the
// picture read back on the other side of a pseudo-terminal.
class SixelInTerminal : public ::testing::TestWithParam<std::array<int, 2>> {};

std::string ReadUntilSuffix(int fd) {
  std::string all;
  char chunk[65536];
  while (all.size() < 2 || all.substr(all.size() - 2) != SixelTerminalGraphics::kSuffix) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    all.append(chunk, static_cast<std::size_t>(n));
  }
  return all;
}

TEST_P(SixelInTerminal, ThePictureFitsAboveTheLastRowAndKeepsTheFramesLines) {
  const auto [pixelWidth, pixelHeight] = GetParam();
  winsize size{25, 80, static_cast<unsigned short>(pixelWidth), static_cast<unsigned short>(pixelHeight)};
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  termios modes{};
  tcgetattr(slave, &modes);
  cfmakeraw(&modes);
  tcsetattr(slave, TCSANOW, &modes);

  SixelTerminalGraphics backend(slave, true);
  GraphicsScreen screen(&backend);
  ASSERT_EQ(screen.Open(), graph_result::kOk);
  screen.SetColor(2);
  screen.Rectangle(20, 10, 625, 439);  // the graph's frame
  std::string bytes;
  std::thread terminal([&] { bytes = ReadUntilSuffix(master); });
  screen.Flush();
  terminal.join();
  close(master);
  close(slave);

  const std::string before = SixelTerminalGraphics::kFirstPrefix;
  ASSERT_GT(bytes.size(), before.size() + 2);
  const Decoded d = Decode(bytes.substr(before.size(), bytes.size() - before.size() - 2));
  // A terminal without a pixel size is taken at 8 x 16 a cell.
  const int areaWidth = pixelWidth ? pixelWidth : 640;
  const int areaHeight = pixelHeight ? pixelHeight - pixelHeight / 25 : 384;
  EXPECT_LE(d.width, areaWidth);
  EXPECT_LE(d.height, areaHeight);
  EXPECT_TRUE(d.width == areaWidth || d.height == areaHeight || d.width % kGraphicsWidth == 0)
      << d.width << " x " << d.height << " in " << areaWidth << " x " << areaHeight;
  EXPECT_NEAR(d.width * 3, d.height * 4, 4) << "the aspect is kept";

  // Every row of the frame's sides and every column of its top and bottom
  // shows green within a pixel of where the frame lands.
  const Rgb green = EgaColourToRgb(2);
  const auto greenNear = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int px = std::clamp(x + dx, 0, d.width - 1), py = std::clamp(y + dy, 0, d.height - 1);
        const Rgb c = d.pixels[py * d.width + px];
        if (std::abs(c.r - green.r) <= 2 && std::abs(c.g - green.g) <= 2 && std::abs(c.b - green.b) <= 2)
          return true;
      }
    return false;
  };
  const auto scaledX = [&](int x) { return x * d.width / kGraphicsWidth; };
  const auto scaledY = [&](int y) { return y * d.height / kGraphicsHeight; };
  for (int y = scaledY(10); y <= scaledY(439); ++y) {
    ASSERT_TRUE(greenNear(scaledX(20), y)) << "left side, row " << y;
    ASSERT_TRUE(greenNear(scaledX(625), y)) << "right side, row " << y;
  }
  for (int x = scaledX(20); x <= scaledX(625); ++x) {
    ASSERT_TRUE(greenNear(x, scaledY(10))) << "top, column " << x;
    ASSERT_TRUE(greenNear(x, scaledY(439))) << "bottom, column " << x;
  }
  ExpectNear(d.pixels[scaledY(240) * d.width + scaledX(320)], Rgb{0, 0, 0}, "inside the frame");
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, SixelInTerminal,
                         ::testing::Values(std::array<int, 2>{480, 325}, std::array<int, 2>{640, 400},
                                           std::array<int, 2>{800, 500}, std::array<int, 2>{1920, 1080},
                                           std::array<int, 2>{0, 0}));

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
