#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_screen.h"

namespace mwq::test {

// A picture every dump must reproduce: scattered pixels of every colour,
// the screen's corners and edges, and a black-and-white checker block.
inline void DrawDumpPattern(GraphicsScreen& g) {
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    const int x = static_cast<int>((state >> 8) % kGraphicsWidth);
    const int y = static_cast<int>((state >> 4) % kGraphicsHeight);
    g.PutPixel(x, y, static_cast<int>(state >> 28));
  }
  for (int x = 0; x < kGraphicsWidth; ++x) {
    g.PutPixel(x, 0, 1);
    g.PutPixel(x, kGraphicsHeight - 1, 15);
  }
  for (int y = 0; y < kGraphicsHeight; ++y) {
    g.PutPixel(0, y, 9);
    g.PutPixel(kGraphicsWidth - 1, y, 4);
  }
  for (int y = 100; y < 164; ++y)
    for (int x = 200; x < 264; ++x) g.PutPixel(x, y, ((x / 3 + y / 5) % 2) ? 7 : 0);
}

// A raw job read back: each dot it prints, at the screen pixel it stands for.
struct DecodedDump {
  std::string error;  // empty when the framing was as expected
  std::vector<std::int8_t> dots =
      std::vector<std::int8_t>(kGraphicsWidth * kGraphicsHeight, -1);  // -1 not printed
  std::vector<std::string> rowPositions;  // PCL: each row's vertical position text
  int imageBytes = 0;
  int nonZeroBytes = 0;

  void Dot(int x, int y, bool set) {
    if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) {
      if (set) error = "a dot off the screen";
      return;
    }
    dots[static_cast<std::size_t>(y * kGraphicsWidth + x)] = set ? 1 : 0;
  }
};

class ByteReader {
 public:
  explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
  bool Expect(std::string_view text) {
    if (bytes_.compare(pos_, text.size(), text) != 0) return Fail("expected " + Visible(text));
    pos_ += text.size();
    return true;
  }
  bool Byte(std::uint8_t& b) {
    if (pos_ >= bytes_.size()) return Fail("ended early");
    b = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool Until(char end, std::string& text) {
    const std::size_t at = bytes_.find(end, pos_);
    if (at == std::string::npos) return Fail(std::string("no ") + end);
    text = bytes_.substr(pos_, at - pos_);
    pos_ = at + 1;
    return true;
  }
  bool AtEnd() { return pos_ == bytes_.size() || Fail("bytes after the end"); }
  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& why) {
    if (error_.empty()) error_ = why + " at byte " + std::to_string(pos_);
    return false;
  }
  static std::string Visible(std::string_view text) {
    std::string out;
    for (unsigned char c : text) out += (c < 32 || c > 126) ? "\\x" + std::to_string(c) : std::string(1, c);
    return out;
  }
  const std::string& bytes_;
  std::size_t pos_ = 0;
  std::string error_;
};

// ESC/P: ESC A 7, then `bands` bit images of `columns` bytes each behind
// ESC * density nL nH, each ended by CR LF, then a form feed.
inline DecodedDump DecodeEscP(const std::string& job, bool portrait) {
  DecodedDump d;
  ByteReader r(job);
  const std::uint8_t density = portrait ? 1 : 0;
  constexpr int kMaxY = 479;
  const int bands = portrait ? 60 : 80;
  const int columns = portrait ? 639 : 479;
  bool ok = r.Expect(
      "\x1b"
      "A\x07");
  for (int b = 0; ok && b < bands; ++b) {
    ok = r.Expect(std::string("\x1b*") + char(density) + char(columns % 256) + char(columns / 256));
    for (int c = 0; ok && c < columns; ++c) {
      std::uint8_t byte = 0;
      ok = r.Byte(byte);
      ++d.imageBytes;
      d.nonZeroBytes += byte != 0;
      for (int bit = 0; bit < 8; ++bit) {
        const bool set = byte & (0x80 >> bit);
        if (portrait) {
          d.Dot(c, 8 * b + bit, set);  // top pin: bit 7
        } else {
          d.Dot(8 * b + bit, kMaxY - 1 - c, set);  // from the next-to-last row up
        }
      }
    }
    ok = ok && r.Expect("\r\n");
  }
  ok = ok && r.Expect("\x0c") && r.AtEnd();
  if (!ok && d.error.empty()) d.error = r.error();
  return d;
}

// PCL: the reset and raster set-up, then one positioned raster row per
// screen row (portrait) or column from the right (landscape), then the form
// feed and the font reset.
inline DecodedDump DecodePcl(const std::string& job, bool portrait) {
  DecodedDump d;
  ByteReader r(job);
  const int rows = portrait ? 480 : 640;
  const int rowBytes = portrait ? 80 : 60;
  const std::string x0 = portrait ? "690.0" : "750.0";
  bool ok = r.Expect(std::string("\x1b"
                                 "E\x1b&l1H\x1b&l0O\x1b*p0X\x1b*p0Y\x1b*t") +
                     (portrait ? "100R" : "75R"));
  for (int row = 0; ok && row < rows; ++row) {
    std::string y;
    ok = r.Expect("\x1b&a" + x0 + "h") && r.Until('V', y);
    d.rowPositions.push_back(y);
    ok = ok && r.Expect("\x1b*r1A\x1b*b" + std::to_string(rowBytes) + "W");
    for (int c = 0; ok && c < rowBytes; ++c) {
      std::uint8_t byte = 0;
      ok = r.Byte(byte);
      ++d.imageBytes;
      d.nonZeroBytes += byte != 0;
      for (int bit = 0; bit < 8; ++bit) {
        const bool set = byte & (0x80 >> bit);
        if (portrait) {
          d.Dot(8 * c + bit, row, set);
        } else {
          d.Dot(kGraphicsWidth - 1 - row, 8 * c + bit, set);
        }
      }
    }
    ok = ok && r.Expect("\x1b*rB");
  }
  ok = ok && r.Expect("\x0c\x1b&l0\x1b(8U\x1b(sp10h12vsb3T\x1b&l1H") && r.AtEnd();
  if (!ok && d.error.empty()) d.error = r.error();
  return d;
}

// The pixels a dump printed that disagree with the screen (a set pixel is
// one whose colour index is not 0), and how many it printed at all.
struct DumpComparison {
  int printed = 0;
  int wrong = 0;
  std::string firstWrong;
};

inline DumpComparison CompareWithScreen(const DecodedDump& d, const GraphicsScreen& g) {
  DumpComparison c;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const int dot = d.dots[static_cast<std::size_t>(y * kGraphicsWidth + x)];
      if (dot < 0) continue;
      ++c.printed;
      if ((dot == 1) != (g.At(x, y) != 0)) {
        if (c.wrong++ == 0) c.firstWrong = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  return c;
}

}  // namespace mwq::test
