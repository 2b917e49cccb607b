#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graph/prayer_graph.h"
#include "graphics_kit/text_on_screen.h"
#include "platform/graphics_screen.h"
#include "program/day_calculation.h"
#include "program/program.h"
#include "report/report_fixture.h"
#include "support/rig.h"

namespace mwq::test {

// Where the graph lies on the 640 x 480 screen, as the design gives it.
constexpr int kLeft = 20, kTop = 10, kW = 559, kH = 429, kFrameRight = 625, kFrameBottom = 439;

// Rounding to the nearest pixel, halves to even (the default FPU mode).
inline int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }
inline int RowOf(double hours) { return kTop + Nearest(kH * (24.0 - hours) / 24.0); }
inline int ColumnOf(int month, int sample) {
  return kLeft + Nearest(kW * month / 12.0) + Nearest(kW * sample / 48.0);
}

// The colours of the curves on a colour screen.
namespace curve_colour {
constexpr int kSunrise = 11, kMaghrib = 13, kIsha7 = 7, kFajr7 = 4, kFajr = 12, kIsha = 15, kZawal = 14,
              kAsr1 = 2, kAsr2 = 10;
}

struct Point {
  int x, y, colour;
  std::string label;
  int labelX, labelY;
};

// One sample date's times, computed by the calculation steps on a program of
// its own, and the circles the graph should show for them, in drawing order.
struct Sample {
  int month, k;
  PrayerDay day;
  std::vector<Point> points;
};

inline double Fold(double t) { return t >= 24.0 ? t - 24.0 : t; }

// The 48 samples for `place` under `settings` in `year`, with the year's
// first points carrying their labels.
inline std::vector<Sample> ExpectedSamples(const Place& place, const Settings& settings, std::int16_t year) {
  Rig rig;
  Program& p = rig.program;
  p.Place = place;
  p.Settings = settings;
  p.SummerHour = 0;
  std::vector<Sample> samples;
  for (int month = 1; month <= 12; ++month) {
    for (int k = 0; k < 4; ++k) {
      SetDate(p, static_cast<std::int16_t>(7 * k + 1), static_cast<std::int16_t>(month), year);
      RunCurrentDay(p, SummerHours::kNone);
      Sample s{month, k, p.PrayerDay, {}};
      const PrayerDay& d = s.day;
      const int x = ColumnOf(month, k);
      const bool south = place.latitude < 0;
      auto add = [&](double t, int colour, const std::string& label, int dx, int dy) {
        const int y = RowOf(t);
        s.points.push_back({x, y, colour, label, x + dx, y + dy});
      };
      if (d.noSunriseSunset == 0) {
        add(d.sunrise, curve_colour::kSunrise, "SR", -25, 0);
        add(d.maghrib, curve_colour::kMaghrib, "M", -20, 0);
        if (settings.ishaChoice != 1) {
          add(Fold(d.isha7), curve_colour::kIsha7, "I7", -25, south ? 6 : -6);
          add(Fold(d.fajr7), curve_colour::kFajr7, "F7", -25, south ? -6 : 6);
        }
      }
      if (d.noFajr == 0 && settings.fajrChoice != 2) add(d.fajr, curve_colour::kFajr, "F", -20, 0);
      if (d.noIsha == 0 && settings.ishaChoice != 2) add(Fold(d.isha), curve_colour::kIsha, "I", -20, 0);
      add(d.noon, curve_colour::kZawal, "Z", -20, 0);
      if (d.noAsr1 == 0 && settings.asrChoice != 2) add(d.asr1, curve_colour::kAsr1, "A1", -25, 0);
      if (d.noAsr2 == 0 && settings.asrChoice != 1) add(d.asr2, curve_colour::kAsr2, "A2", -25, 0);
      samples.push_back(std::move(s));
    }
  }
  return samples;
}

// A circle of radius 2 around (x, y) with its centre pixel, all in `colour`:
// a dotted grid line never sets all five of these pixels.
inline bool CircleAt(const GraphicsScreen& g, int x, int y, int colour) {
  return g.At(x, y) == colour && g.At(x - 2, y) == colour && g.At(x + 2, y) == colour &&
         g.At(x, y - 2) == colour && g.At(x, y + 2) == colour;
}

// True when a point drawn after `index` in the same sample lies close enough
// to cover part of its circle.
inline bool CoveredLater(const Sample& s, std::size_t index) {
  for (std::size_t j = index + 1; j < s.points.size(); ++j)
    if (std::abs(s.points[j].y - s.points[index].y) <= 4) return true;
  return false;
}

// What the platform says when no window can open, a short and a long message.
inline const std::vector<std::string> kNoDisplayMessages = {
    "no graphics display: DISPLAY is not set",
    "no graphics display: the X server at :7 refused the connection (Authorization required)",
};

// Menu choice 3 for the current place of `rig`: the place accepted with ENTER,
// then the keys the test queued. Ends with SPACE at the key line unless
// `leave` is false.
inline void RunGraph(Rig& rig, bool leave = true) {
  Program& p = rig.program;
  StoreCurrentPlaceInAtlas(p);
  p.MenuChoice = 3;
  rig.keys.TypeFirst("\r");
  if (leave) rig.keys.Type(" ");
  DrawPrayerGraph(p);
}

}  // namespace mwq::test
