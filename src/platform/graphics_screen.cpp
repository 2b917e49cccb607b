#include "platform/graphics_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/font8x8.h"

namespace mwq {
namespace {

using Wide = __int128;                                   // products of two 64-bit coordinates
constexpr std::int64_t kNarrow = std::int64_t{1} << 30;  // two of these multiply within 64 bits

int ClampToInt(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t Sign(std::int64_t v) { return v < 0 ? -1 : 1; }

// The midpoint circle algorithm steps x from 0 while x <= y and lowers y by
// one whenever the midpoint (x + 1, y - 1/2) lies outside the circle. Its y
// at column x works out as the largest y with x² + y² - y < r², which lets a
// large circle be drawn only where it crosses the clip area.
std::int64_t CircleRow(std::int64_t x, std::int64_t r) {
  const Wide k = Wide(r) * r - Wide(x) * x;
  auto inside = [k](Wide y) { return y * (y - 1) < k; };
  Wide y = static_cast<Wide>(std::floor((1.0L + std::sqrt(1.0L + 4.0L * static_cast<long double>(k))) / 2));
  while (y > 0 && !inside(y)) --y;
  while (inside(y + 1)) ++y;
  return static_cast<std::int64_t>(y);
}

// The last column of the first octant: the largest x with x <= CircleRow(x).
std::int64_t CircleOctantEnd(std::int64_t r) {
  std::int64_t lo = 0, hi = r;
  while (lo < hi) {
    std::int64_t mid = lo + (hi - lo + 1) / 2;
    if (mid <= CircleRow(mid, r))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

}  // namespace

Rgb EgaColourToRgb(int c) {
  if (c < 0 || c > 63) return {};
  auto level = [c](int high, int low) {
    return static_cast<std::uint8_t>(((c >> high) & 1) * 0xAA + ((c >> low) & 1) * 0x55);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

GraphicsScreen::GraphicsScreen(GraphicsBackend* backend)
    : backend_(backend), pixels_(kGraphicsWidth * kGraphicsHeight, 0) {}

GraphicsScreen::~GraphicsScreen() { Close(); }

void GraphicsScreen::ResetSettings() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  vx1_ = vy1_ = 0;
  vx2_ = kGraphicsWidth - 1;
  vy2_ = kGraphicsHeight - 1;
  clip_ = true;
  cpX_ = cpY_ = 0;
  colour_ = 15;
  bkColour_ = 0;
  palette_ = kDefaultPalette;
  lineStyle_ = LineStyle::kSolid;
  fillStyle_ = FillStyle::kSolid;
  fillColour_ = 15;
  hJustify_ = HorizontalJustify::kLeft;
  vJustify_ = VerticalJustify::kTop;
  xAsp_ = yAsp_ = 10000;
  ++changes_;
}

int GraphicsScreen::Open() {
  Close();
  ResetSettings();
  GraphicsStatus status = backend_ ? backend_->Open(*this) : GraphicsStatus{};
  lastResult_ = status.code;
  errorMessage_ = std::move(status.message);
  if (lastResult_ != graph_result::kOk && errorMessage_.empty())
    errorMessage_ = "Graphics error (" + std::to_string(lastResult_) + ")";
  if (lastResult_ == graph_result::kOk) errorMessage_.clear();
  open_ = lastResult_ == graph_result::kOk;
  return lastResult_;
}

void GraphicsScreen::Close() {
  if (!open_) return;
  open_ = false;
  if (backend_) backend_->Close();
}

void GraphicsScreen::Flush() {
  if (open_ && backend_) backend_->Present();
}

void GraphicsScreen::GetAspectRatio(int& xAsp, int& yAsp) const {
  xAsp = xAsp_;
  yAsp = yAsp_;
}

void GraphicsScreen::SetAspectRatio(int xAsp, int yAsp) {
  if (xAsp <= 0 || yAsp <= 0) return;
  xAsp_ = xAsp;
  yAsp_ = yAsp;
}

void GraphicsScreen::ClearDevice() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  cpX_ = cpY_ = 0;
  ++changes_;
}

void GraphicsScreen::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x2 > GetMaxX() || y2 > GetMaxY() || x1 > x2 || y1 > y2) return;
  vx1_ = x1;
  vy1_ = y1;
  vx2_ = x2;
  vy2_ = y2;
  clip_ = clip;
  cpX_ = cpY_ = 0;
}

void GraphicsScreen::ClearViewPort() {
  for (int y = vy1_; y <= vy2_; ++y)
    std::fill_n(pixels_.begin() + y * kGraphicsWidth + vx1_, vx2_ - vx1_ + 1, 0);
  cpX_ = cpY_ = 0;
  ++changes_;
}

void GraphicsScreen::SetBkColor(int colour) {
  bkColour_ = colour & 0x0F;
  palette_[0] = kDefaultPalette[bkColour_];
  ++changes_;
}

void GraphicsScreen::SetPalette(int entry, int egaColour) {
  if (entry < 0 || entry >= kGraphicsColours || egaColour < 0 || egaColour > 63) return;
  palette_[entry] = egaColour;
  ++changes_;
}

void GraphicsScreen::SetAllPalette(const Palette& palette) {
  for (int i = 0; i < kGraphicsColours; ++i)
    if (palette[i] >= 0 && palette[i] <= 63) palette_[i] = palette[i];
  ++changes_;
}

Rgb GraphicsScreen::ColourOf(int index) const { return EgaColourToRgb(palette_[index & 0x0F]); }

void GraphicsScreen::SetFillStyle(FillStyle style, int colour) {
  fillStyle_ = style;
  fillColour_ = colour & 0x0F;
}

void GraphicsScreen::MoveTo(int x, int y) {
  cpX_ = x;
  cpY_ = y;
}

void GraphicsScreen::Set(std::int64_t x, std::int64_t y, std::uint8_t colour) {
  if (x < ClipLeft() || x > ClipRight() || y < ClipTop() || y > ClipBottom()) return;
  pixels_[static_cast<std::size_t>(y * kGraphicsWidth + x)] = colour;
}

bool GraphicsScreen::OutsideClip(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) const {
  return x2 < ClipLeft() || x1 > ClipRight() || y2 < ClipTop() || y1 > ClipBottom();
}

// Bresenham's line: one pixel per step along the longer axis, the other
// coordinate rounded to the nearest (a half away from the start), that is
// (2 i minor + major) / (2 major) at step i. Only the steps inside the clip
// area are visited, so far-off lines cost nothing; the quotient is divided out
// once at the first of them and then carried from step to step.
void GraphicsScreen::PatternLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const auto colour = static_cast<std::uint8_t>(colour_);
  // Most lines of a map join neighbouring pixels: the two ends are the line,
  // and the dotted pattern starts with two pixels on.
  static_assert((kDottedPattern >> 14) == 3);
  if (std::abs(x2 - x1) <= 1 && std::abs(y2 - y1) <= 1) {
    Set(x1, y1, colour);
    Set(x2, y2, colour);
    return;
  }
  const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
  const std::int64_t m1 = xMajor ? x1 : y1, n1 = xMajor ? y1 : x1;
  const std::int64_t dm = (xMajor ? x2 : y2) - m1, dn = (xMajor ? y2 : x2) - n1;
  const std::int64_t major = std::abs(dm), minor = std::abs(dn), sm = Sign(dm), sn = Sign(dn);
  const std::int64_t lo = xMajor ? ClipLeft() : ClipTop(), hi = xMajor ? ClipRight() : ClipBottom();
  const std::int64_t first = std::max<std::int64_t>(0, sm > 0 ? lo - m1 : m1 - hi);
  const std::int64_t last = std::min<std::int64_t>(major, sm > 0 ? hi - m1 : m1 - lo);
  if (first > last) return;
  const bool dotted = lineStyle_ == LineStyle::kDotted;
  // offset = quotient and rest = remainder of (2 i minor + major) / (2 major).
  const std::int64_t twiceMajor = 2 * major, twiceMinor = 2 * minor;
  std::int64_t offset = 0, rest = 0;
  if (first == 0) {
    rest = major;  // most lines start inside the clip area
  } else if (first <= kNarrow && minor <= kNarrow) {
    const std::int64_t start = 2 * first * minor + major;
    offset = start / twiceMajor;
    rest = start % twiceMajor;
  } else {
    const Wide start = Wide(2) * first * minor + major;
    offset = static_cast<std::int64_t>(start / twiceMajor);
    rest = static_cast<std::int64_t>(start % twiceMajor);
  }
  // The steps visited lie within the clip area along the major axis; a line
  // within it across as well, as nearly all are, needs no test a pixel.
  const std::int64_t nLo = xMajor ? ClipTop() : ClipLeft(), nHi = xMajor ? ClipBottom() : ClipRight();
  const bool inside = std::min(n1, n1 + dn) >= nLo && std::max(n1, n1 + dn) <= nHi;
  std::int64_t m = m1 + sm * first;
  for (std::int64_t i = first; i <= last; ++i) {
    if (!dotted || ((kDottedPattern >> (15 - (i & 15))) & 1)) {
      const std::int64_t n = n1 + sn * offset;
      if (inside) {
        pixels_[static_cast<std::size_t>(xMajor ? n * kGraphicsWidth + m : m * kGraphicsWidth + n)] = colour;
      } else if (xMajor) {
        Set(m, n, colour);
      } else {
        Set(n, m, colour);
      }
    }
    m += sm;
    rest += twiceMinor;  // minor <= major: at most one carry a step
    if (rest >= twiceMajor) {
      rest -= twiceMajor;
      ++offset;
    }
  }
}

void GraphicsScreen::Line(int x1, int y1, int x2, int y2) {
  PatternLine(std::int64_t{x1} + vx1_, std::int64_t{y1} + vy1_, std::int64_t{x2} + vx1_,
              std::int64_t{y2} + vy1_);
  ++changes_;
}

void GraphicsScreen::LineTo(int x, int y) {
  Line(cpX_, cpY_, x, y);
  MoveTo(x, y);
}

void GraphicsScreen::Rectangle(int x1, int y1, int x2, int y2) {
  const std::int64_t l = std::int64_t{x1} + vx1_, t = std::int64_t{y1} + vy1_;
  const std::int64_t r = std::int64_t{x2} + vx1_, b = std::int64_t{y2} + vy1_;
  PatternLine(l, t, r, t);
  PatternLine(r, t, r, b);
  PatternLine(r, b, l, b);
  PatternLine(l, b, l, t);
  ++changes_;
}

void GraphicsScreen::CircleOutline(std::int64_t cx, std::int64_t cy, std::int64_t r) {
  const auto colour = static_cast<std::uint8_t>(colour_);
  if (r == 0) return Set(cx, cy, colour);
  // Each column x of the first octant gives eight points: (±x, ±y) and (±y, ±x)
  // around the centre. Visit only the x that put one of them in the clip area.
  const std::int64_t end = CircleOctantEnd(r);
  const std::pair<std::int64_t, std::int64_t> ranges[] = {
      {ClipLeft() - cx, ClipRight() - cx},
      {cx - ClipRight(), cx - ClipLeft()},
      {ClipTop() - cy, ClipBottom() - cy},
      {cy - ClipBottom(), cy - ClipTop()},
  };
  for (const auto& [from, to] : ranges) {
    for (std::int64_t x = std::max<std::int64_t>(from, 0); x <= std::min(to, end); ++x) {
      const std::int64_t y = CircleRow(x, r);
      Set(cx + x, cy - y, colour);
      Set(cx - x, cy - y, colour);
      Set(cx + x, cy + y, colour);
      Set(cx - x, cy + y, colour);
      Set(cx + y, cy - x, colour);
      Set(cx - y, cy - x, colour);
      Set(cx + y, cy + x, colour);
      Set(cx - y, cy + x, colour);
    }
  }
}

// The midpoint ellipse, for pixels that are not square. Decision values are
// kept four times over so they stay whole numbers.
void GraphicsScreen::EllipseOutline(std::int64_t cx, std::int64_t cy, std::int64_t rx, std::int64_t ry) {
  const auto colour = static_cast<std::uint8_t>(colour_);
  auto plot4 = [&](std::int64_t x, std::int64_t y) {
    Set(cx + x, cy + y, colour);
    Set(cx - x, cy + y, colour);
    Set(cx + x, cy - y, colour);
    Set(cx - x, cy - y, colour);
  };
  const Wide rx2 = Wide(rx) * rx, ry2 = Wide(ry) * ry;
  std::int64_t x = 0, y = ry;
  Wide dx = 0, dy = 2 * rx2 * y;
  Wide d = 4 * ry2 - 4 * rx2 * ry + rx2;
  while (dx < dy) {
    plot4(x, y);
    ++x;
    dx += 2 * ry2;
    if (d < 0) {
      d += 4 * (dx + ry2);
    } else {
      --y;
      dy -= 2 * rx2;
      d += 4 * (dx - dy + ry2);
    }
  }
  d = ry2 * (2 * Wide(x) + 1) * (2 * Wide(x) + 1) + 4 * rx2 * (Wide(y) - 1) * (Wide(y) - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    plot4(x, y);
    --y;
    dy -= 2 * rx2;
    if (d > 0) {
      d += 4 * (rx2 - dy);
    } else {
      ++x;
      dx += 2 * ry2;
      d += 4 * (dx - dy + rx2);
    }
  }
}

void GraphicsScreen::Circle(int x, int y, int radius) {
  ++changes_;
  if (radius < 0) return;
  const std::int64_t cx = std::int64_t{x} + vx1_, cy = std::int64_t{y} + vy1_, r = radius;
  const auto ry = static_cast<std::int64_t>((2 * Wide(r) * xAsp_ + yAsp_) / (2 * Wide(yAsp_)));
  if (OutsideClip(cx - r, cy - ry, cx + r, cy + ry)) return;
  if (ry == r) return CircleOutline(cx, cy, r);
  if (ry == 0) return PatternLine(cx - r, cy, cx + r, cy);
  EllipseOutline(cx, cy, r, ry);
}

void GraphicsScreen::Fill(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                          std::uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, ClipLeft());
  x2 = std::min(x2, ClipRight());
  y1 = std::max(y1, ClipTop());
  y2 = std::min(y2, ClipBottom());
  for (std::int64_t y = y1; y <= y2 && x1 <= x2; ++y)
    std::fill_n(pixels_.begin() + y * kGraphicsWidth + x1, x2 - x1 + 1, colour);
}

void GraphicsScreen::Bar(int x1, int y1, int x2, int y2) {
  const auto colour = static_cast<std::uint8_t>(fillStyle_ == FillStyle::kSolid ? fillColour_ : 0);
  Fill(std::int64_t{x1} + vx1_, std::int64_t{y1} + vy1_, std::int64_t{x2} + vx1_, std::int64_t{y2} + vy1_,
       colour);
  ++changes_;
}

void GraphicsScreen::PutPixel(int x, int y, int colour) {
  Set(std::int64_t{x} + vx1_, std::int64_t{y} + vy1_, static_cast<std::uint8_t>(colour & 0x0F));
  ++changes_;
}

int GraphicsScreen::GetPixel(int x, int y) const {
  return At(ClampToInt(std::int64_t{x} + vx1_), ClampToInt(std::int64_t{y} + vy1_));
}

std::uint8_t GraphicsScreen::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return 0;
  return pixels_[static_cast<std::size_t>(y) * kGraphicsWidth + x];
}

void GraphicsScreen::DrawGlyph(std::int64_t x, std::int64_t y, std::uint8_t ch) {
  const auto colour = static_cast<std::uint8_t>(colour_);
  const Glyph8x8& glyph = kFont8x8[ch];
  for (int row = 0; row < kGlyphHeight; ++row)
    for (int column = 0; column < kGlyphWidth; ++column)
      if (glyph[row] & (0x80 >> column)) Set(x + column, y + row, colour);
}

void GraphicsScreen::OutTextXY(int x, int y, std::string_view text) {
  ++changes_;
  const std::int64_t width = std::int64_t{kGlyphWidth} * static_cast<std::int64_t>(text.size());
  std::int64_t left = std::int64_t{x} + vx1_, top = std::int64_t{y} + vy1_;
  if (hJustify_ == HorizontalJustify::kCentre) left -= width / 2;
  if (hJustify_ == HorizontalJustify::kRight) left -= width;
  if (vJustify_ == VerticalJustify::kCentre) top -= kGlyphHeight / 2;
  if (vJustify_ == VerticalJustify::kBottom) top -= kGlyphHeight;
  if (OutsideClip(left, top, left + width - 1, top + kGlyphHeight - 1)) return;
  // Skip the characters wholly left of the clip area; stop past its right edge.
  std::int64_t i = std::max<std::int64_t>(0, (ClipLeft() - left) / kGlyphWidth - 1);
  for (; i < static_cast<std::int64_t>(text.size()); ++i) {
    const std::int64_t gx = left + i * kGlyphWidth;
    if (gx > ClipRight()) break;
    DrawGlyph(gx, top, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]));
  }
}

void GraphicsScreen::OutText(std::string_view text) {
  OutTextXY(cpX_, cpY_, text);
  if (hJustify_ == HorizontalJustify::kLeft)
    cpX_ = ClampToInt(cpX_ + std::int64_t{kGlyphWidth} * static_cast<std::int64_t>(text.size()));
}

int GraphicsScreen::TextWidth(std::string_view text) {
  return ClampToInt(std::int64_t{kGlyphWidth} * static_cast<std::int64_t>(text.size()));
}

int GraphicsScreen::TextHeight(std::string_view) const { return kGlyphHeight; }

void GraphicsScreen::SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical) {
  hJustify_ = horizontal;
  vJustify_ = vertical;
}

GraphicsImage GraphicsScreen::GetImage(int x1, int y1, int x2, int y2) const {
  std::int64_t l = std::int64_t{x1} + vx1_, t = std::int64_t{y1} + vy1_;
  std::int64_t r = std::int64_t{x2} + vx1_, b = std::int64_t{y2} + vy1_;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const std::int64_t kl = std::max<std::int64_t>(l, 0), kt = std::max<std::int64_t>(t, 0);
  const std::int64_t kr = std::min<std::int64_t>(r, GetMaxX()), kb = std::min<std::int64_t>(b, GetMaxY());
  GraphicsImage image;
  if (kl > kr || kt > kb) return image;
  image.offsetX = static_cast<int>(kl - l);
  image.offsetY = static_cast<int>(kt - t);
  image.width = static_cast<int>(kr - kl + 1);
  image.height = static_cast<int>(kb - kt + 1);
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (std::int64_t y = kt; y <= kb; ++y)
    for (std::int64_t x = kl; x <= kr; ++x)
      image.pixels.push_back(pixels_[static_cast<std::size_t>(y * kGraphicsWidth + x)]);
  return image;
}

void GraphicsScreen::PutImage(int x, int y, const GraphicsImage& image) {
  ++changes_;
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return;  // not an image this screen saved
  const std::int64_t left = std::int64_t{x} + vx1_ + image.offsetX;
  const std::int64_t top = std::int64_t{y} + vy1_ + image.offsetY;
  if (OutsideClip(left, top, left + image.width - 1, top + image.height - 1)) return;
  for (int row = 0; row < image.height; ++row)
    for (int column = 0; column < image.width; ++column)
      Set(left + column, top + row, image.pixels[static_cast<std::size_t>(row) * image.width + column]);
}

}  // namespace mwq
