#include "calendar_file/calendar_file.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "calendar_file/event_uid.h"
#include "calendar_file/ical_support.h"
#include "calendar_file/zone_definition.h"

namespace mwq {
namespace {

constexpr const char* kProductId = "-//Mawqitar//Prayer times//EN";

void Validate(const CalendarPlace& place, const CalendarFileOptions& options) {
  if (!(std::fabs(place.latitude) <= 90.0) || !(std::fabs(place.longitude) <= 180.0)) {
    throw std::invalid_argument("the place's position is off the globe");
  }
  if (options.alarmMinutes && (*options.alarmMinutes < 0 || *options.alarmMinutes > kMaxAlarmMinutes)) {
    throw std::invalid_argument("the reminder must be 0 to 1440 minutes before the time");
  }
}

// A word the caller gave, else the English one.
std::string Word(const std::string& given, std::string fallback) { return given.empty() ? fallback : given; }

icalcomponent* NewAlarm(std::string_view shownName, int minutes, const std::string& given) {
  icalcomponent* alarm = icalcomponent_new_valarm();
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  const std::string name(shownName);
  const std::string text =
      Word(given, minutes == 0 ? name + " now" : name + " in " + std::to_string(minutes) + " minutes");
  icalcomponent_add_property(alarm, icalproperty_new_description(text.c_str()));
  icaltriggertype trigger{};
  trigger.time = icaltime_null_time();
  trigger.duration = icaldurationtype_from_int(-60 * minutes);
  icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
  return alarm;
}

struct EventContext {
  const CalendarPlace& place;
  const CalendarFileOptions& options;
  const ZoneDefinition* zone;  // null for UTC times
};

// What one event is: its UID's key, its name, and whether it keeps the hour busy.
struct EventKind {
  std::string_view key;
  std::string name;      // SUMMARY
  std::string reminder;  // the reminder's text in the run's language; empty: the English
  bool free = false;
};

icalcomponent* NewEvent(const EventContext& c, std::chrono::year_month_day date, const EventKind& kind,
                        std::chrono::sys_seconds instant) {
  icalcomponent* event = icalcomponent_new_vevent();
  icalcomponent_add_property(event, icalproperty_new_uid(EventUid(c.place, date, kind.key).c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(IcalTimeAt(c.options.stamp)));
  icalcomponent_add_property(
      event, c.zone ? c.zone->NewStart(instant) : icalproperty_new_dtstart(IcalTimeAt(instant)));
  icalcomponent_add_property(event, icalproperty_new_summary(kind.name.c_str()));
  icalcomponent_add_property(event, icalproperty_new_location(c.place.name.c_str()));
  // Some calendar programs show an instant as an hour; a length asked for is kept.
  if (c.options.durationMinutes > 0)
    icalcomponent_add_property(
        event, icalproperty_new_duration(icaldurationtype_from_int(60 * c.options.durationMinutes)));
  if (kind.free) icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  if (c.options.alarmMinutes)
    icalcomponent_add_component(event, NewAlarm(kind.name, *c.options.alarmMinutes, kind.reminder));
  return event;
}

IcalComponentPtr NewCalendar(const CalendarPlace& place, const CalendarWords& words) {
  IcalComponentPtr calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
  const std::string title = Word(words.title, "Prayer times, " + place.name);
  icalproperty* name = icalproperty_new_x(title.c_str());
  icalproperty_set_x_name(name, "X-WR-CALNAME");  // the name calendar programs show for the import
  icalcomponent_add_property(calendar.get(), name);
  return calendar;
}

// The first and last dates, in whatever order the days come; the stamp's
// date when there are none.
std::pair<std::chrono::sys_days, std::chrono::sys_days> DateSpan(const std::vector<DayInstants>& days,
                                                                 std::chrono::sys_seconds stamp) {
  const auto [first, last] = std::minmax_element(days.begin(), days.end(), [](const auto& a, const auto& b) {
    return std::chrono::sys_days{a.date} < std::chrono::sys_days{b.date};
  });
  if (days.empty()) {
    const auto day = std::chrono::floor<std::chrono::days>(stamp);
    return {day, day};
  }
  return {std::chrono::sys_days{first->date}, std::chrono::sys_days{last->date}};
}

// libical ends lines in CR LF and folds them at 75 octets between UTF-8
// characters, as RFC 5545 asks.
std::string Serialize(icalcomponent* calendar) {
  std::unique_ptr<char, void (*)(void*)> text(icalcomponent_as_ical_string_r(calendar),
                                              icalmemory_free_buffer);
  return std::string(text ? text.get() : "");
}

}  // namespace

std::string CalendarFileText(const CalendarPlace& place, const std::vector<DayInstants>& days,
                             const CalendarFileOptions& options) {
  Validate(place, options);
  std::unique_ptr<ZoneDefinition> zone;
  if (!options.zone.empty()) {
    const auto [first, last] = DateSpan(days, options.stamp);
    zone = std::make_unique<ZoneDefinition>(options.zone, first, last);
  }
  IcalComponentPtr calendar = NewCalendar(place, options.words);
  if (zone) icalcomponent_add_component(calendar.get(), zone->NewComponent());
  const EventContext context{place, options, zone.get()};
  const CalendarWords& words = options.words;
  for (const DayInstants& day : days) {
    const std::chrono::weekday weekday{std::chrono::sys_days{day.date}};
    for (const Prayer prayer : kAllPrayers) {
      if (!day[prayer]) continue;
      // Zuhr on a Friday is Jumu'ah; its UID stays Zuhr's, so a calendar that
      // refreshes the file keeps the event. Sunrise ends Fajr's time; it is
      // not a prayer to keep the hour free for.
      const bool jumuah = prayer == Prayer::kZuhr && weekday == std::chrono::Friday;
      const std::size_t i = static_cast<std::size_t>(prayer);
      const EventKind kind{
          PrayerKey(prayer),
          Word(jumuah ? words.jumuah : words.names[i], std::string(PrayerNameOn(prayer, weekday))),
          jumuah ? words.jumuahReminder : words.reminders[i], prayer == Prayer::kSunrise};
      icalcomponent_add_component(calendar.get(), NewEvent(context, day.date, kind, *day[prayer]));
    }
    for (const NightTimeNames& night : kNightTimes) {
      const std::size_t i = static_cast<std::size_t>(night.time);
      if (!options.nightTimes[i] || !day.night[i]) continue;
      const EventKind kind{night.key, Word(words.nightNames[i], std::string(night.name)),
                           words.nightReminders[i], true};
      icalcomponent_add_component(calendar.get(), NewEvent(context, day.date, kind, *day.night[i]));
    }
  }
  return Serialize(calendar.get());
}

}  // namespace mwq
