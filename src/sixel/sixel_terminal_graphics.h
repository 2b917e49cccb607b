#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics_screen.h"

namespace mwq {

// The sixel image of `width` x `height` colour indices (0..15, row by row)
// shown through `colours`, each pixel enlarged to scale x scale.
std::string EncodeSixel(const std::uint8_t* indices, int width, int height,
                        const std::array<Rgb, kGraphicsColours>& colours, int scale = 1);

// The largest whole factor by which 640 x 480 fits in a terminal area of
// pixelWidth x pixelHeight; 1 when the size is unknown (0) or it fits not even once.
int SixelScaleFor(int pixelWidth, int pixelHeight);

// How the picture is shown in an area of areaWidth x areaHeight pixels:
// enlarged by the largest whole factor (scale 1 or more) when it fits at
// least once, else shrunk to the largest size that fits with its aspect kept
// (scale 0). An unknown area (0) shows it as it is.
struct SixelFit {
  int width = kGraphicsWidth, height = kGraphicsHeight;
  int scale = 1;
};
SixelFit SixelFitFor(int areaWidth, int areaHeight);

// `indices` (width x height) shrunk to outWidth x outHeight, no larger. Each
// new pixel takes the colour most of its box shows other than the background
// (index 0), so a line one pixel wide is never lost between two new pixels.
std::vector<std::uint8_t> ShrinkIndices(const std::uint8_t* indices, int width, int height, int outWidth,
                                        int outHeight);

// The pixels of the terminal on `fd` that a picture may cover: all but its
// last row, where an image would scroll the terminal. A terminal that gives
// no pixel size is taken at 8 x 16 pixels a cell; nothing known (0 x 0) when
// fd is no terminal.
struct PixelArea {
  int width = 0, height = 0;
};
PixelArea PictureAreaOf(int fd);

// The graphics screen drawn in the terminal itself as a sixel image, for
// terminals that draw them (xterm -ti vt340, foot, WezTerm, mlterm...),
// fitted into the terminal's picture area. The
// picture goes straight to the terminal's descriptor at the top left corner,
// after curses has sent what it had; the cursor is put back where curses
// left it. The event loop is to show no text while it is open. Keys keep coming from the terminal. Closing
// leaves the terminal's screen to be drawn again in full (the event loop's graphics-closed hook).
class SixelTerminalGraphics : public GraphicsBackend {
 public:
  // What goes around each picture: the first after opening also hides the
  // cursor (curses never does, so Close shows it again) and clears the
  // terminal to black.
  static constexpr const char* kFirstPrefix = "\0337\033[?25l\033[0;40m\033[H\033[2J";
  static constexpr const char* kShowCursor = "\033[?25h";
  static constexpr const char* kPrefix = "\0337\033[H";
  static constexpr const char* kSuffix = "\0338";

  // `drawsSixel`: what the terminal answered when asked at start-up.
  SixelTerminalGraphics(int outFd, bool drawsSixel)
      : outFd_(outFd), drawsSixel_([drawsSixel] { return drawsSixel; }) {}
  // `drawsSixel` is asked at every opening: the answer may come after
  // start-up, and nothing waits for it before graphics are wanted.
  SixelTerminalGraphics(int outFd, std::function<bool()> drawsSixel)
      : outFd_(outFd), drawsSixel_(std::move(drawsSixel)) {}

  // graph_result::kNotDetected, with a message, when the terminal draws no sixel.
  GraphicsStatus Open(const GraphicsScreen& screen) override;
  void Close() override;
  // Draws the picture again if it changed since it was last drawn.
  void Present() override;
  bool IsOpen() const { return screen_ != nullptr; }

 private:
  int outFd_;
  std::function<bool()> drawsSixel_;
  const GraphicsScreen* screen_ = nullptr;
  bool shownOnce_ = false;
  std::uint64_t shownChanges_ = 0;
};

}  // namespace mwq
