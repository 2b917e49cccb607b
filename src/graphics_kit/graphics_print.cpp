#include "graphics_kit/graphics_print.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "program/program.h"
#include "records/ascii_case.h"
#include "report/destination.h"
#include "ui/input_fields.h"

namespace mwq {

namespace {

constexpr std::string_view kKeyLine = "[P]rintout, [B]&W Display, SPACE BAR: Main Menu...";
constexpr std::string_view kNotReady = "Printer not ready!";
constexpr std::string_view kPrinterQuestion = "[E]pson dot matrix printer  or  [H]P Laserjet/Deskjet ?";
constexpr std::string_view kOrientationQuestion = "[P]ortrait  or  [L]andscape  ?";
constexpr int kNotReadyPause = 1500;  // ms
constexpr int kStripRows = 8;         // the key line: the bottom nine pixel rows
constexpr int kWhite = 15;

constexpr char kEsc = '\x1b';
constexpr char kFormFeed = '\x0c';
constexpr std::string_view kLineEnd = "\r\n";

void KeyLineViewport(GraphicsScreen& g) {
  g.SetViewPort(1, g.GetMaxY() - kStripRows, g.GetMaxX() - 1, g.GetMaxY(), true);
}

// Reads a key, an extended one whole; folded to upper case, 0 for extended.
std::uint8_t ReadMenuKey(Program& p) {
  p.graphics.Flush();
  const std::uint8_t k = p.keyboard.ReadKey();
  if (k == 0) {
    p.keyboard.ReadKey();
    return 0;
  }
  return UpperCaseKey(k);
}

void ShowInStrip(GraphicsScreen& graphics, std::string_view text) {
  graphics.ClearViewPort();
  graphics.OutText(text);
  graphics.Flush();
}

}  // namespace

DumpResult PictureJob(Program& p, DumpOrientation orientation) {
  GraphicsScreen& g = p.graphics;
  // Printed as the dumps print it: every pixel not 0 black, on white. The
  // view is swapped only for the encoding and nothing is shown meanwhile.
  g.SetViewPort(0, 0, g.GetMaxX(), g.GetMaxY(), false);
  const bool inColour = g.GetBkColor() == 0;
  if (inColour) ToggleBlackAndWhite(g);
  const std::string png = p.encodePicture(g);
  if (inColour) ToggleBlackAndWhite(g);
  if (png.empty()) return DumpResult::kRefused;
  return p.printer.SubmitPicture(png, orientation == DumpOrientation::kLandscape) ? DumpResult::kSubmitted
                                                                                  : DumpResult::kRefused;
}

namespace {

void PrintDialog(Program& p) {
  GraphicsScreen& g = p.graphics;
  g.ClearViewPort();
  if (!PrinterReady(p.printer)) {
    ShowInStrip(p.graphics, kNotReady);
    p.delay.Pause(kNotReadyPause);
    return;
  }
  ShowInStrip(p.graphics, kPrinterQuestion);
  const char printer = ReadChoice(p, 'E', 'H', 'X');
  g.ClearViewPort();
  char orientation = 'X';
  if (p.EscapeFlag == 0) {
    ShowInStrip(p.graphics, kOrientationQuestion);
    orientation = ReadChoice(p, 'P', 'L', 'X');
    g.ClearViewPort();
  }
  if (p.EscapeFlag == 0) {
    DumpResult result = DumpResult::kAborted;
    if (p.encodePicture && !p.printer.TakesRaw()) {
      result = PictureJob(p, orientation == 'P' ? DumpOrientation::kPortrait : DumpOrientation::kLandscape);
    } else if (printer == 'E') {
      result = orientation == 'P' ? DotMatrixDump(p, 1, DumpOrientation::kPortrait)
                                  : DotMatrixDump(p, 0, DumpOrientation::kLandscape);
    } else {
      result = LaserDump(p, orientation == 'P' ? DumpOrientation::kPortrait : DumpOrientation::kLandscape);
    }
    KeyLineViewport(g);
    // The spooler may still refuse the job after the ready test.
    if (result == DumpResult::kRefused) {
      ShowInStrip(p.graphics, kNotReady);
      p.delay.Pause(kNotReadyPause);
    }
  }
  p.EscapeFlag = 0;  // ESC in the dialog cancels only the printout
}

// One image byte at a time, with a look at the keyboard before each: ESC
// abandons the whole job, other keys are dropped.
class DumpJob {
 public:
  explicit DumpJob(Program& p) : p_(p) {}

  void Command(std::string_view bytes) { job_.append(bytes); }
  void Byte(std::uint8_t b) { job_.push_back(static_cast<char>(b)); }

  // False when ESC was pressed: nothing more may be sent.
  bool ImageByte(std::uint8_t b) {
    while (p_.keyboard.KeyPressed()) {
      const std::uint8_t k = p_.keyboard.ReadKey();
      if (k == key::kEscape) return false;
      if (k == 0 && p_.keyboard.KeyPressed()) p_.keyboard.ReadKey();  // an extended key's scan code
    }
    Byte(b);
    return true;
  }

  DumpResult Submit() { return p_.printer.SubmitRaw(job_) ? DumpResult::kSubmitted : DumpResult::kRefused; }

 private:
  Program& p_;
  std::string job_;
};

bool IsSet(const GraphicsScreen& g, int x, int y) { return g.GetPixel(x, y) != 0; }

// Eight pixels from (x, y) stepping by (dx, dy), the first in bit 7.
std::uint8_t Gather(const GraphicsScreen& g, int x, int y, int dx, int dy) {
  std::uint8_t byte = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (IsSet(g, x + bit * dx, y + bit * dy)) byte |= static_cast<std::uint8_t>(0x80 >> bit);
  }
  return byte;
}

std::string Decimal1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

std::string Esc(std::string_view command) { return std::string(1, kEsc) + std::string(command); }

}  // namespace

void ToggleBlackAndWhite(GraphicsScreen& g) {
  if (g.GetBkColor() == 0) {
    g.SetBkColor(kWhite);
    for (int entry = 1; entry < kGraphicsColours; ++entry) g.SetPalette(entry, 0);
  } else {
    g.SetBkColor(0);
    g.SetAllPalette(kDefaultPalette);
  }
}

void DrawKeyLine(GraphicsScreen& g) {
  KeyLineViewport(g);
  g.ClearViewPort();
  g.OutText(kKeyLine);
}

void GraphicsPrintMenu(Program& p, GraphicsPrintMode mode) {
  GraphicsScreen& g = p.graphics;
  for (;;) {
    KeyLineViewport(g);
    g.ClearViewPort();
    std::uint8_t k = 0;
    switch (mode) {
      case GraphicsPrintMode::kKeyLine:
        DrawKeyLine(g);
        k = ReadMenuKey(p);
        break;
      case GraphicsPrintMode::kPrint:
        k = 'P';
        break;
      case GraphicsPrintMode::kBlackAndWhite:
        k = 'B';
        break;
    }
    if (k == 'B') ToggleBlackAndWhite(g);
    if (k == 'P') PrintDialog(p);
    if (k == ' ' || k == key::kEscape || mode != GraphicsPrintMode::kKeyLine) break;
  }
  KeyLineViewport(g);
  g.Flush();
}

DumpResult DotMatrixDump(Program& p, std::uint8_t density, DumpOrientation orientation) {
  GraphicsScreen& g = p.graphics;
  const int maxX = g.GetMaxX();
  const int maxY = g.GetMaxY();
  g.SetViewPort(0, 0, maxX, maxY, false);
  DumpJob job(p);
  job.Command(Esc("A\x07"));  // 7/72 inch line spacing: bands overlap by one dot row
  auto imageHeader = [&](int columns) {
    job.Command(Esc("*"));
    job.Byte(density);
    job.Byte(static_cast<std::uint8_t>(columns % 256));
    job.Byte(static_cast<std::uint8_t>(columns / 256));
  };
  if (orientation == DumpOrientation::kPortrait) {
    for (int band = 0; band <= maxY / 8; ++band) {
      imageHeader(maxX);
      for (int c = 0; c < maxX; ++c) {
        if (!job.ImageByte(Gather(g, c, 8 * band, 0, 1))) return DumpResult::kAborted;
      }
      job.Command(kLineEnd);
    }
  } else {
    // A quarter turn clockwise: the screen's left edge along the top of the page.
    for (int c0 = 0; c0 < maxX - 1; c0 += 8) {
      imageHeader(maxY);
      for (int y = maxY - 1; y >= 0; --y) {
        if (!job.ImageByte(Gather(g, c0, y, 1, 0))) return DumpResult::kAborted;
      }
      job.Command(kLineEnd);
    }
  }
  job.Byte(static_cast<std::uint8_t>(kFormFeed));
  return job.Submit();
}

DumpResult LaserDump(Program& p, DumpOrientation orientation) {
  GraphicsScreen& g = p.graphics;
  const int maxX = g.GetMaxX();
  const int maxY = g.GetMaxY();
  const int w1 = maxX + 1;
  const int h1 = maxY + 1;
  int xAsp = 0, yAsp = 0;
  g.GetAspectRatio(xAsp, yAsp);
  const double aspect = static_cast<double>(xAsp) / yAsp;
  g.SetViewPort(0, 0, maxX, maxY, false);

  const bool portrait = orientation == DumpOrientation::kPortrait;
  // Positions in decipoints (720 an inch); a raster row is 7.2 high at 100 dpi
  // and 9.6 at 75, stretched so the print keeps the screen's proportions.
  const double x0 = portrait ? 690.0 : 750.0;
  double y = portrait ? 500.0 : 750.0;
  const double step = portrait ? 7.2 / aspect : 9.6 * aspect;
  const int rows = portrait ? h1 : w1;
  const int rowBytes = portrait ? w1 / 8 : (h1 + 4) / 8;

  DumpJob job(p);
  job.Command(Esc("E") + Esc("&l1H") + Esc("&l0O") + Esc("*p0X") + Esc("*p0Y") + Esc("*t") +
              (portrait ? "100R" : "75R"));
  for (int r = 0; r < rows; ++r) {
    job.Command(Esc("&a") + Decimal1(x0) + "h" + Decimal1(y) + "V");
    y += step;
    job.Command(Esc("*r1A"));
    job.Command(Esc("*b") + std::to_string(rowBytes) + "W");
    for (int c = 0; c < rowBytes; ++c) {
      // Landscape is a quarter turn anticlockwise: the rightmost column first.
      const std::uint8_t byte = portrait ? Gather(g, 8 * c, r, 1, 0) : Gather(g, maxX - r, 8 * c, 0, 1);
      if (!job.ImageByte(byte)) return DumpResult::kAborted;
    }
    job.Command(Esc("*rB"));
  }
  job.Byte(static_cast<std::uint8_t>(kFormFeed));
  job.Command(Esc("&l0") + Esc("(8U") + Esc("(sp10h12vsb3T") + Esc("&l1H"));
  return job.Submit();
}

}  // namespace mwq
