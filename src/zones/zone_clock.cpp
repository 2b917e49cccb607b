#include "zones/zone_clock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mwq {

namespace {

constexpr double kSecondsPerHour = 3600.0;
constexpr double kDegreesPerHour = 15.0;  // of longitude, per hour of clock time
constexpr long kMinutesPerDay = 24 * 60;
// Beyond this many hours from the day's midnight a time is no time of that
// day (a stale value of a time that has none): it keeps the day's first offset.
constexpr double kLargestHours = 1.0e5;

}  // namespace

namespace {

template <typename OffsetOf>
ZoneClockTime OnZoneClock(const OffsetOf& offsetAt, std::chrono::year_month_day day, double hours,
                          std::chrono::seconds computedOffset) {
  if (!(std::fabs(hours) <= kLargestHours)) {
    return {hours, offsetAt(std::chrono::sys_days(day) - computedOffset)};
  }
  // The instant to the second: offsets change on whole seconds.
  const auto sinceMidnight = std::chrono::seconds(std::llround(hours * kSecondsPerHour));
  const std::chrono::sys_seconds utc = std::chrono::sys_days(day) + sinceMidnight - computedOffset;
  const std::chrono::seconds offset = offsetAt(utc);
  if (offset == computedOffset) return {hours, offset};
  return {hours + static_cast<double>((offset - computedOffset).count()) / kSecondsPerHour, offset};
}

}  // namespace

ZoneClockTime ToZoneClock(const TimeZone& zone, std::chrono::year_month_day day, double hours,
                          std::chrono::seconds computedOffset) {
  return OnZoneClock([&zone](std::chrono::sys_seconds utc) { return zone.OffsetAt(utc); }, day, hours,
                     computedOffset);
}

std::chrono::seconds ZoneOffsets::At(std::chrono::sys_seconds utc) {
  if (utc < span_.from || utc >= span_.until) span_ = zone_.SpanAt(utc);
  return span_.offset;
}

ZoneClockTime ToZoneClock(ZoneOffsets& zone, std::chrono::year_month_day day, double hours,
                          std::chrono::seconds computedOffset) {
  return OnZoneClock([&zone](std::chrono::sys_seconds utc) { return zone.At(utc); }, day, hours,
                     computedOffset);
}

namespace {

// A number of at least two digits, as printf's "%02ld" writes one that is not
// negative; returns the end.
char* TwoDigits(char* at, long value) {
  if (value >= 0 && value < 100) {
    *at++ = static_cast<char>('0' + value / 10);
    *at++ = static_cast<char>('0' + value % 10);
    return at;
  }
  return at + std::snprintf(at, 24, "%02ld", value);
}

char* UtcOffset(char* at, std::chrono::seconds offset) {
  const long minutes = std::lround(static_cast<double>(offset.count()) / 60.0);
  *at++ = minutes < 0 ? '-' : '+';
  at = TwoDigits(at, std::labs(minutes) / 60);
  *at++ = ':';
  return TwoDigits(at, std::labs(minutes) % 60);
}

}  // namespace

void AppendIsoLocalDateTime(std::string& out, std::chrono::year_month_day day, long minutes,
                            std::chrono::seconds offset) {
  // Floor division, so that -1 minute is 23:59 of the day before.
  long days = minutes / kMinutesPerDay;
  long within = minutes % kMinutesPerDay;
  if (within < 0) {
    within += kMinutesPerDay;
    --days;
  }
  const std::chrono::year_month_day date =
      days == 0 ? day : std::chrono::year_month_day{std::chrono::sys_days(day) + std::chrono::days(days)};
  char text[128];
  char* at = text;
  const int year = static_cast<int>(date.year());
  if (year >= 1000 && year <= 9999) {
    at = TwoDigits(TwoDigits(at, year / 100), year % 100);
  } else {
    at += std::snprintf(at, 24, "%04d", year);
  }
  *at++ = '-';
  at = TwoDigits(at, static_cast<unsigned>(date.month()));
  *at++ = '-';
  at = TwoDigits(at, static_cast<unsigned>(date.day()));
  *at++ = 'T';
  at = TwoDigits(at, within / 60);
  *at++ = ':';
  at = TwoDigits(at, within % 60);
  at = UtcOffset(at, offset);
  out.append(text, at);
}

std::string IsoLocalDateTime(std::chrono::year_month_day day, long minutes, std::chrono::seconds offset) {
  std::string text;
  AppendIsoLocalDateTime(text, day, minutes, offset);
  return text;
}

void AppendUtcOffset(std::string& out, std::chrono::seconds offset) {
  char text[64];
  out.append(text, UtcOffset(text, offset));
}

std::string UtcOffsetText(std::chrono::seconds offset) {
  std::string text;
  AppendUtcOffset(text, offset);
  return text;
}

double ReferenceMeridian(std::chrono::seconds offset) {
  return static_cast<double>(offset.count()) / kSecondsPerHour * kDegreesPerHour;
}

}  // namespace mwq
