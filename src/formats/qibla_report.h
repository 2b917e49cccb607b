#pragma once

#include <string>
#include <vector>

#include "astro/records.h"
#include "qibla/magnetic_model.h"
#include "qibla/qibla_direction.h"

namespace mwq {

// The colour a line of the Qibla report is shown in: the screen's current
// one, the declination's reading (light red), or plain white.
enum class QiblaLineColour { kCurrent, kReading, kPlain };

struct QiblaReportLine {
  std::string text;
  QiblaLineColour colour = QiblaLineColour::kCurrent;
};

// Degrees and rounded minutes of a non-negative angle ("119:09"); 59.5
// minutes and more make the next degree.
std::string DegreesMinutesText(double angle);

// Whether the declination can be shown: the model may be missing, or too far
// from its epoch (or damaged) to be used.
enum class DeclinationState { kShown, kModelMissing, kOutOfDate };
DeclinationState DeclinationStateOf(const Date& date, const MagneticResult& magnetic);

// The Qibla text report for the place on the date, from its first rule to
// its closing rule: the screen shows these lines, the command line prints them.
std::vector<QiblaReportLine> QiblaReportLines(const Place& place, const Date& date, const QiblaResult& qibla,
                                              const MagneticResult& magnetic);

}  // namespace mwq
