#include "graph/prayer_graph.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "formats/convention_text.h"
#include "graph/graph_geometry.h"
#include "graphics_kit/graphics_print.h"
#include "graphics_kit/open_graphics.h"
#include "program/program.h"
#include "report/formatters.h"
#include "runs/current_run.h"
#include "selection/select_place.h"
#include "ui/colours.h"

namespace mwq {

namespace {

constexpr std::string_view kMonthLetters = "JFMAMJJASOND";
constexpr int kHourLines = 12;  // lines 0..12, two hours apart
constexpr int kHourLabelOffset = 18;
constexpr int kMonthLetterGap = 5;
constexpr int kLatitudeGap = 50;
constexpr int kLongitudeGap = 90;
constexpr int kAnglesEndRight = 68;  // the angles' text ends at x = width + 68
constexpr int kSamplesPerMonth = 4;
constexpr int kDaysBetweenSamples = 7;
constexpr int kCircleRadius = 2;
constexpr double kHoursPerDay = 24.0;
constexpr std::int16_t kLastMonth = 12;

struct Curve {
  int colour;
  std::string_view label;
  int labelDx, labelDy;
};

// An Isha after midnight belongs near the bottom of the same day.
double FoldPastMidnight(double& hours) {
  if (hours >= kHoursPerDay) hours -= kHoursPerDay;
  return hours;
}

void DrawHeader(GraphicsScreen& g, const CurrentRun& run, const GraphGeometry& geo, bool colourScreen) {
  if (colourScreen) g.SetColor(colour::kLightRed);
  const std::string& name = run.Place.name;
  g.OutTextXY(geo.left, 0, name);
  DrawAngle(g, run.Place.latitude, 'N', 'S', g.TextWidth(name) + kLatitudeGap, 0);
  DrawAngle(g, run.Place.longitude, 'E', 'W', g.TextWidth(name + "     ") + kLongitudeGap, 0);
  char angles[96];
  std::snprintf(angles, sizeof angles, "Twilight angle fajr/isha: %2.2f/%2.2f deg", run.Settings.fajrAngle,
                run.Settings.ishaAngle);
  const std::string twilight =
      NamesMethodTwilight(run) ? DayMethodTwilightText(run, "/ ") : std::string(angles);
  g.OutTextXY(geo.width + kAnglesEndRight - g.TextWidth(twilight), 0, twilight);
}

void DrawFrame(GraphicsScreen& g, const GraphGeometry& geo) {
  g.SetLineStyle(LineStyle::kSolid);
  g.Rectangle(geo.left, geo.top, geo.frameRight, geo.frameBottom);
  for (int i = 0; i <= kHourLines; ++i) {
    g.SetLineStyle(LineStyle::kDotted);
    const int y = geo.top + NearestPixel(static_cast<double>(i) * geo.height / kHourLines);
    g.Line(geo.left, y, geo.frameRight, y);
    g.OutTextXY(geo.left - kHourLabelOffset, y, std::to_string(24 - 2 * i));
    if (i >= 1) {
      const int x = MonthColumn(geo, i);
      g.OutTextXY(x, geo.top + geo.height + kMonthLetterGap,
                  kMonthLetters.substr(static_cast<std::size_t>(i - 1), 1));
      g.Line(x, geo.top + geo.height, x, geo.top);
    }
  }
}

// One computed day's circles, in the order the curves are drawn; the labels
// go beside the year's first points.
void PlotDay(GraphicsScreen& g, CurrentRun& run, const GraphGeometry& geo, int x, bool colourScreen,
             bool firstSample) {
  PrayerDay& d = run.PrayerDay;
  const Settings& s = run.Settings;
  const bool south = run.Place.latitude < 0;
  auto plot = [&](const Curve& curve, double hours) {
    if (colourScreen) g.SetColor(curve.colour);
    const int y = TimeRow(geo, hours);
    g.PutPixel(x, y, colourScreen ? curve.colour : colour::kWhite);
    g.Circle(x, y, kCircleRadius);
    if (firstSample) g.OutTextXY(x + curve.labelDx, y + curve.labelDy, curve.label);
  };
  const bool sunRisesAndSets = d.noSunriseSunset == 0;
  const bool oneSeventh = s.ishaChoice != 1;  // both 1/7 curves follow the Isha choice
  if (sunRisesAndSets) {
    plot({colour::kLightCyan, "SR", -25, 0}, d.sunrise);
    plot({colour::kLightMagenta, "M", -20, 0}, d.maghrib);
    if (oneSeventh) {
      plot({colour::kLightGrey, "I7", -25, south ? 6 : -6}, FoldPastMidnight(d.isha7));
      plot({colour::kRed, "F7", -25, south ? -6 : 6}, FoldPastMidnight(d.fajr7));
    }
  }
  if (d.noFajr == 0 && s.fajrChoice != 2) plot({colour::kLightRed, "F", -20, 0}, d.fajr);
  if (d.noIsha == 0 && s.ishaChoice != 2) plot({colour::kWhite, "I", -20, 0}, FoldPastMidnight(d.isha));
  plot({colour::kYellow, "Z", -20, 0}, d.noon);
  if (d.noAsr1 == 0 && s.asrChoice != 2) plot({colour::kGreen, "A1", -25, 0}, d.asr1);
  if (d.noAsr2 == 0 && s.asrChoice != 1) plot({colour::kLightGreen, "A2", -25, 0}, d.asr2);
}

bool EscapeWaiting(Program& p) {
  if (p.keyboard.KeyPressed() && p.keyboard.ReadKey() == key::kEscape) p.EscapeFlag = 1;
  return p.EscapeFlag == 1;
}

}  // namespace

bool PlotPrayerGraph(GraphicsScreen& g, CurrentRun& run, const std::function<bool()>& escapePressed) {
  const bool colourScreen = IsColourMonitor(run.Settings);
  const GraphGeometry geo = ComputeGraphGeometry(g.GetMaxX(), g.GetMaxY());
  g.ClearDevice();
  g.SetColor(colourScreen ? colour::kGreen : colour::kWhite);
  DrawFrame(g, geo);
  DrawHeader(g, run, geo, colourScreen);
  run.SummerHour = 0;  // the graph shows times without the summer hour

  for (std::int16_t month = 1; month <= kLastMonth; ++month) {
    for (int k = 0; k < kSamplesPerMonth; ++k) {
      if (escapePressed()) return false;
      run.CurrentDate.month = month;
      run.CurrentDate.day = static_cast<std::int16_t>(kDaysBetweenSamples * k + 1);
      RunCurrentDay(run, SummerHours::kNone);
      PlotDay(g, run, geo, SampleColumn(geo, month, k), colourScreen, month == 1 && k == 0);
    }
  }
  if (colourScreen) g.SetColor(colour::kWhite);
  return true;
}

void DrawPrayerGraph(Program& p) {
  p.screen.ClrScr();
  SelectPlace(p);
  if (p.EscapeFlag == 1) return;
  double verticalScale = 1.0;
  OpenGraphics(p, verticalScale);
  if (p.EscapeFlag == 1) return;
  if (PlotPrayerGraph(p.graphics, p, [&p] { return EscapeWaiting(p); }))
    GraphicsPrintMenu(p, GraphicsPrintMode::kKeyLine);
  p.graphics.Close();
}

}  // namespace mwq
