#include "calendar_file/event_uid.h"

#include <cmath>
#include <cstdio>

namespace mwq {
namespace {

std::string NameSlug(const std::string& name) {
  std::string slug;
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') slug += static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) slug += c;
  }
  return slug.empty() ? "place" : slug;
}

// Whole ten-thousandths, so the text never depends on the locale's decimal
// sign and -0.00001 does not come out as a southern zero.
std::string Coordinate(double degrees, char positive, char negative) {
  const long long units = std::llround(degrees * 10000.0);
  const long long size = units < 0 ? -units : units;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%04lld%c", size / 10000, size % 10000,
                units < 0 ? negative : positive);
  return text;
}

}  // namespace

std::string EventUid(const CalendarPlace& place, std::chrono::year_month_day date, Prayer prayer) {
  return EventUid(place, date, PrayerKey(prayer));
}

std::string EventUid(const CalendarPlace& place, std::chrono::year_month_day date, std::string_view key) {
  char day[16];
  std::snprintf(day, sizeof day, "%04d%02u%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return std::string(day) + "-" + std::string(key) + "-" + NameSlug(place.name) + "-" +
         Coordinate(place.latitude, 'N', 'S') + "-" + Coordinate(place.longitude, 'E', 'W') + "@mawqitar";
}

}  // namespace mwq
