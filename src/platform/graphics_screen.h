#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_text.h"

namespace mwq {

constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 480;
constexpr int kGraphicsColours = 16;

// Result codes of opening the graphics screen, numbered as the BGI numbered them.
namespace graph_result {
constexpr int kOk = 0;
constexpr int kNotDetected = -2;  // no display to show the screen on
constexpr int kError = -11;       // any other failure
}  // namespace graph_result

struct GraphicsStatus {
  int code = graph_result::kOk;
  std::string message;  // for the user; empty when code is kOk
};

class GraphicsScreen;

// Where the framebuffer is shown: a window, or nowhere.
class GraphicsBackend {
 public:
  virtual ~GraphicsBackend() = default;
  // Starts showing `screen`, which stays alive until Close.
  virtual GraphicsStatus Open(const GraphicsScreen& screen) = 0;
  virtual void Close() = 0;
  // Shows the latest picture if it changed since it was last shown.
  virtual void Present() = 0;
};

// Shows nothing; opens with `openResult`. For tests, and where no window is wanted.
class HeadlessGraphicsBackend : public GraphicsBackend {
 public:
  GraphicsStatus Open(const GraphicsScreen&) override {
    ++opens;
    return openResult;
  }
  void Close() override { ++closes; }
  void Present() override { ++presents; }

  GraphicsStatus openResult;
  int opens = 0, closes = 0, presents = 0;
};

// A palette entry is an EGA colour number 0..63, bits rgbRGB (lower case the
// one-third intensities). In SetAllPalette a negative entry is left unchanged.
using Palette = std::array<int, kGraphicsColours>;

// The 16 standard colours: black, blue, green, cyan, red, magenta, brown,
// light grey, dark grey, and the light ones.
constexpr Palette kDefaultPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
Rgb EgaColourToRgb(int egaColour);  // 0..63; other values give black

enum class LineStyle { kSolid, kDotted };
// A dotted line draws its pixels by this pattern, bit 15 first, starting
// afresh at the first point of every line: two on, two off.
constexpr std::uint16_t kDottedPattern = 0xCCCC;

// Empty fill paints the background (index 0); solid fill the fill colour.
enum class FillStyle { kEmpty, kSolid };

// Where the point given to OutTextXY lies on the text: at its left or top
// edge, its middle (half the width or height to the left or above, rounded
// down), or just past its right or bottom edge.
enum class HorizontalJustify { kLeft, kCentre, kRight };
enum class VerticalJustify { kTop, kCentre, kBottom };

// A rectangle saved from the screen: the part of it that lay on the screen,
// `offsetX` and `offsetY` from the corner that was asked for.
struct GraphicsImage {
  int offsetX = 0, offsetY = 0;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // colour indices, row by row
};

// The 640 x 480, 16-colour screen as the BGI drove it: every pixel holds a
// colour index, shown through the palette. Drawing coordinates are relative
// to the viewport; with clipping on nothing is drawn outside it, and nothing
// is ever drawn outside the screen. Drawing never touches the back-end: the
// program calls Flush before it waits, and the back-end shows the picture.
class GraphicsScreen : public GraphicsText {
 public:
  // Without a back-end the screen lives in memory only.
  explicit GraphicsScreen(GraphicsBackend* backend = nullptr);
  ~GraphicsScreen() override;
  GraphicsScreen(const GraphicsScreen&) = delete;
  GraphicsScreen& operator=(const GraphicsScreen&) = delete;

  // Resets every setting, clears the screen and opens the back-end.
  // Returns graph_result::kOk or the back-end's code; see ErrorMessage.
  int Open();
  void Close();
  bool IsOpen() const { return open_; }
  int LastResult() const { return lastResult_; }
  const std::string& ErrorMessage() const { return errorMessage_; }
  void Flush();  // shows the picture now, if it changed

  int GetMaxX() const { return kGraphicsWidth - 1; }
  int GetMaxY() const { return kGraphicsHeight - 1; }
  // A pixel's width over its height as xAsp / yAsp (10000 / 10000: square).
  // A circle's vertical radius is radius * xAsp / yAsp, so it looks round.
  void GetAspectRatio(int& xAsp, int& yAsp) const;
  void SetAspectRatio(int xAsp, int yAsp);  // non-positive values are ignored

  void ClearDevice();  // all pixels to 0; current position to the viewport's origin
  // Screen coordinates, inclusive; an invalid rectangle is ignored. Moves the
  // current position to the new origin.
  void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
  void ClearViewPort();  // the viewport's pixels to 0; current position to its origin
  int ViewPortLeft() const { return vx1_; }
  int ViewPortTop() const { return vy1_; }
  int ViewPortRight() const { return vx2_; }
  int ViewPortBottom() const { return vy2_; }
  bool ViewPortClips() const { return clip_; }

  void SetColor(int colour) { colour_ = colour & 0x0F; }
  int GetColor() const { return colour_; }
  // The background is palette entry 0: setting it shows colour `colour` of the
  // default palette there. Pixels keep their indices.
  void SetBkColor(int colour);
  int GetBkColor() const { return bkColour_; }

  void SetPalette(int entry, int egaColour);  // ignored out of range
  void SetAllPalette(const Palette& palette);
  const Palette& GetPalette() const { return palette_; }
  Rgb ColourOf(int index) const;  // what an index shows as now

  void SetLineStyle(LineStyle style) { lineStyle_ = style; }
  LineStyle GetLineStyle() const { return lineStyle_; }
  void SetFillStyle(FillStyle style, int colour);
  FillStyle GetFillStyle() const { return fillStyle_; }
  int GetFillColor() const { return fillColour_; }

  void MoveTo(int x, int y);
  int GetX() const { return cpX_; }
  int GetY() const { return cpY_; }

  // Lines, rectangles and circles in the drawing colour; lines and rectangles
  // in the line style, circles always solid.
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);  // from the current position, which moves there
  void Rectangle(int x1, int y1, int x2, int y2);
  void Circle(int x, int y, int radius);
  void Bar(int x1, int y1, int x2, int y2);  // filled by the fill style, no outline

  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;  // the colour index; 0 outside the screen

  // Text in the 8 x 8 font (code page 437 bytes) in the drawing colour; only
  // the glyphs' set pixels are drawn. OutText writes at the current position
  // and, when justified left, moves it past the text.
  void OutTextXY(int x, int y, std::string_view text) override;
  void OutText(std::string_view text);
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) const;
  void SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical);

  // Saves the rectangle with any two opposite corners; PutImage copies it
  // back with its top left corner at (x, y), clipped. Only the part on the
  // screen is kept: what lay beyond it is not put back.
  GraphicsImage GetImage(int x1, int y1, int x2, int y2) const;
  void PutImage(int x, int y, const GraphicsImage& image);

  // For back-ends and tests: screen coordinates, no viewport.
  std::uint8_t At(int x, int y) const;
  const std::uint8_t* Pixels() const { return pixels_.data(); }  // row by row
  // Grows with every drawing call and palette change.
  std::uint64_t ChangeCount() const { return changes_; }

 private:
  void ResetSettings();
  // All of these take screen coordinates and clip.
  void Set(std::int64_t x, std::int64_t y, std::uint8_t colour);
  void PatternLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  void CircleOutline(std::int64_t cx, std::int64_t cy, std::int64_t r);
  void EllipseOutline(std::int64_t cx, std::int64_t cy, std::int64_t rx, std::int64_t ry);
  void Fill(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint8_t colour);
  void DrawGlyph(std::int64_t x, std::int64_t y, std::uint8_t ch);
  bool OutsideClip(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) const;
  // The drawable area in screen coordinates: the viewport when clipping,
  // otherwise the screen.
  std::int64_t ClipLeft() const { return clip_ ? vx1_ : 0; }
  std::int64_t ClipTop() const { return clip_ ? vy1_ : 0; }
  std::int64_t ClipRight() const { return clip_ ? vx2_ : kGraphicsWidth - 1; }
  std::int64_t ClipBottom() const { return clip_ ? vy2_ : kGraphicsHeight - 1; }

  GraphicsBackend* backend_;
  bool open_ = false;
  int lastResult_ = graph_result::kOk;
  std::string errorMessage_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t changes_ = 0;

  int vx1_ = 0, vy1_ = 0, vx2_ = kGraphicsWidth - 1, vy2_ = kGraphicsHeight - 1;
  bool clip_ = true;
  int cpX_ = 0, cpY_ = 0;  // viewport coordinates
  int colour_ = 15, bkColour_ = 0;
  Palette palette_ = kDefaultPalette;
  LineStyle lineStyle_ = LineStyle::kSolid;
  FillStyle fillStyle_ = FillStyle::kSolid;
  int fillColour_ = 15;
  HorizontalJustify hJustify_ = HorizontalJustify::kLeft;
  VerticalJustify vJustify_ = VerticalJustify::kTop;
  int xAsp_ = 10000, yAsp_ = 10000;
};

}  // namespace mwq
