/*
 * Derives the year graph's frame from the screen's highest column and row, then maps hours and
 * month samples to pixels within it.
 */
#include "graph/graph_geometry.h"

#include "astro/math_helpers.h"

namespace mwq {

namespace {
constexpr int kRightMargin = 80;
constexpr int kBottomMargin = 50;
constexpr int kMonths = 12;
constexpr int kSamplesPerYear = 48;
constexpr double kHoursPerDay = 24.0;
}  // namespace

GraphGeometry ComputeGraphGeometry(int maxX, int maxY) {
  GraphGeometry g;
  g.width = maxX - kRightMargin;
  g.height = maxY - kBottomMargin;
  // Month 12's line stands at left + width, so December's samples need one more slot: maxX 639
  // gives width 559 and frameRight 20 + 559 + 46 = 625.
  g.frameRight = g.left + g.width + g.width / kMonths;
  g.frameBottom = g.top + g.height;
  return g;
}

int NearestPixel(double v) { return SaturatingCast<int>(RoundHalfEven(v)); }

int TimeRow(const GraphGeometry& g, double hours) {
  return g.top + NearestPixel(g.height * (kHoursPerDay - hours) / kHoursPerDay);
}

int MonthColumn(const GraphGeometry& g, int month) {
  return g.left + NearestPixel(static_cast<double>(g.width) * month / kMonths);
}

int SampleColumn(const GraphGeometry& g, int month, int sample) {
  return MonthColumn(g, month) + NearestPixel(static_cast<double>(g.width) * sample / kSamplesPerYear);
}

}  // namespace mwq
