#include "sixel/sixel_terminal_graphics.h"

#include <sixel.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace mwq {

namespace {

int AppendTo(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
  return size;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal went away: the key source will tell
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string EncodeSixel(const std::uint8_t* indices, int width, int height,
                        const std::array<Rgb, kGraphicsColours>& colours, int scale) {
  if (width <= 0 || height <= 0 || scale < 1) return {};
  const int w = width * scale, h = height * scale;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<std::size_t>(y) * w + x] =
          indices[static_cast<std::size_t>(y / scale) * width + x / scale] & 0x0F;
  std::array<unsigned char, 3 * kGraphicsColours> palette{};
  for (int i = 0; i < kGraphicsColours; ++i) {
    palette[3 * i] = colours[i].r;
    palette[3 * i + 1] = colours[i].g;
    palette[3 * i + 2] = colours[i].b;
  }

  std::string out;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&output, AppendTo, &out, nullptr))) return {};
  if (SIXEL_FAILED(sixel_dither_new(&dither, kGraphicsColours, nullptr))) {
    sixel_output_unref(output);
    return {};
  }
  // 7-bit controls: terminals in UTF-8 mode do not take C1 bytes.
  sixel_output_set_8bit_availability(output, CSIZE_7BIT);
  sixel_dither_set_palette(dither, palette.data());
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  // The indices are kept as they are, so the palette is the screen's own.
  sixel_dither_set_optimize_palette(dither, 1);
  const SIXELSTATUS status = sixel_encode(pixels.data(), w, h, 0, dither, output);
  sixel_dither_unref(dither);
  sixel_output_unref(output);
  if (SIXEL_FAILED(status)) return {};
  return out;
}

int SixelScaleFor(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return 1;
  int scale = 1;
  while (kGraphicsWidth * (scale + 1) <= pixelWidth && kGraphicsHeight * (scale + 1) <= pixelHeight) ++scale;
  return scale;
}

SixelFit SixelFitFor(int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  if (areaWidth >= kGraphicsWidth && areaHeight >= kGraphicsHeight) {
    const int scale = SixelScaleFor(areaWidth, areaHeight);
    return {kGraphicsWidth * scale, kGraphicsHeight * scale, scale};
  }
  // Whichever side limits it fills the area; the other keeps the 4:3 aspect.
  if (areaWidth * kGraphicsHeight <= areaHeight * kGraphicsWidth)
    return {areaWidth, std::max(1, areaWidth * kGraphicsHeight / kGraphicsWidth), 0};
  return {std::max(1, areaHeight * kGraphicsWidth / kGraphicsHeight), areaHeight, 0};
}

std::vector<std::uint8_t> ShrinkIndices(const std::uint8_t* indices, int width, int height, int outWidth,
                                        int outHeight) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
  for (int y = 0; y < outHeight; ++y) {
    // The box of source rows [y0, y1) and columns [x0, x1): every source
    // pixel falls in at least one box.
    const int y0 = y * height / outHeight,
              y1 = std::max(y0 + 1, ((y + 1) * height + outHeight - 1) / outHeight);
    for (int x = 0; x < outWidth; ++x) {
      const int x0 = x * width / outWidth, x1 = std::max(x0 + 1, ((x + 1) * width + outWidth - 1) / outWidth);
      std::array<int, kGraphicsColours> count{};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) ++count[indices[static_cast<std::size_t>(sy) * width + sx] & 0x0F];
      int best = 0;
      for (int c = 1; c < kGraphicsColours; ++c)
        if (count[c] > 0 && (best == 0 || count[c] > count[best])) best = c;
      out[static_cast<std::size_t>(y) * outWidth + x] = static_cast<std::uint8_t>(best);
    }
  }
  return out;
}

PixelArea PictureAreaOf(int fd) {
  constexpr int kCellWidth = 8, kCellHeight = 16;  // the classic VGA text cell
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row < 2 || size.ws_col < 1) return {};
  if (size.ws_xpixel == 0 || size.ws_ypixel == 0)
    return {size.ws_col * kCellWidth, (size.ws_row - 1) * kCellHeight};
  return {size.ws_xpixel, size.ws_ypixel - size.ws_ypixel / size.ws_row};
}

GraphicsStatus SixelTerminalGraphics::Open(const GraphicsScreen& screen) {
  if (!drawsSixel_()) return {graph_result::kNotDetected, "the terminal draws no sixel images"};
  screen_ = &screen;
  shownOnce_ = false;
  return {};
}

void SixelTerminalGraphics::Close() {
  if (screen_ != nullptr && shownOnce_) WriteAll(outFd_, kShowCursor);
  screen_ = nullptr;
}

void SixelTerminalGraphics::Present() {
  if (screen_ == nullptr) return;
  if (shownOnce_ && screen_->ChangeCount() == shownChanges_) return;
  const bool first = !shownOnce_;
  shownOnce_ = true;
  shownChanges_ = screen_->ChangeCount();

  const PixelArea area = PictureAreaOf(outFd_);
  const SixelFit fit = SixelFitFor(area.width, area.height);
  std::array<Rgb, kGraphicsColours> colours{};
  for (int i = 0; i < kGraphicsColours; ++i) colours[i] = screen_->ColourOf(i);
  const std::string image =
      fit.scale >= 1 ? EncodeSixel(screen_->Pixels(), kGraphicsWidth, kGraphicsHeight, colours, fit.scale)
                     : EncodeSixel(ShrinkIndices(screen_->Pixels(), kGraphicsWidth, kGraphicsHeight,
                                                 fit.width, fit.height)
                                       .data(),
                                   fit.width, fit.height, colours);
  if (image.empty()) return;
  // What curses still holds goes first, so the two never interleave.
  std::fflush(stdout);
  // The cursor and its colours are saved and put back, so curses' idea of
  // them stays true. The text around the picture is cleared the first time,
  // as switching to graphics did; later pictures cover the same area.
  WriteAll(outFd_, std::string(first ? kFirstPrefix : kPrefix) + image + kSuffix);
}

}  // namespace mwq
