#include "graphics_kit/open_graphics.h"

#include <algorithm>
#include <string>

#include "program/program.h"
#include "ui/colours.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {
constexpr int kBoxWidth = 46;
constexpr int kWidestBox = 79;  // frame columns 1 and 80
constexpr int kHeadingColumn = 12;
constexpr int kMessageColumn = 2;
constexpr int kErrorPause = 3000;  // ms
constexpr int kRowsOfTheUsualScreen = 480;
constexpr int kSquareRowsMaxY = 399;  // the 640 x 400 mode: already square
}  // namespace

void OpenGraphics(Program& p, double& verticalScale) {
  if (p.graphics.Open() != 0) {
    const std::string& message = p.graphics.ErrorMessage();
    // A longer message than the usual box holds widens it, so it stays readable.
    const int needed = kMessageColumn - 1 + static_cast<int>(message.size());
    const int width = std::clamp(needed, kBoxWidth, kWidestBox);
    DrawWarningBox(p, width, kHeadingColumn, "WARNING: Graphics Error !", kMessageColumn,
                   message.substr(0, static_cast<std::size_t>(kWidestBox - kMessageColumn + 1)));
    p.delay.Pause(kErrorPause);
    p.screen.TextBackground(colour::kBlue);
    p.EscapeFlag = 1;
    return;
  }
  verticalScale = VerticalScaleFor(p.graphics.GetMaxY());
}

double VerticalScaleFor(int maxY) {
  if (maxY == kSquareRowsMaxY) return 1.0;
  return static_cast<double>(kRowsOfTheUsualScreen) / maxY;
}

}  // namespace mwq
