#pragma once

namespace mwq {

// Where the year graph lies on a screen whose highest column and row are
// maxX and maxY. Times run upward from the frame's bottom (0 h) to its top
// (24 h); month m starts at its vertical line, the strip left of January
// holds the curve labels, and December's slot runs on to the frame's right.
struct GraphGeometry {
  int left = 20;
  int top = 10;
  int width = 0;   // maxX - 80
  int height = 0;  // maxY - 50
  int frameRight = 0;
  int frameBottom = 0;
};

GraphGeometry ComputeGraphGeometry(int maxX, int maxY);

// v rounded to the nearest pixel, an exact half to the even one.
int NearestPixel(double v);

// The row of a time of day (decimal hours) and the column of sample k (0..3)
// of month m (1..12): the 1st, 8th, 15th and 22nd.
int TimeRow(const GraphGeometry& g, double hours);
int MonthColumn(const GraphGeometry& g, int month);
int SampleColumn(const GraphGeometry& g, int month, int sample);

}  // namespace mwq
