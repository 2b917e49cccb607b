#include "calendar_file/zone_observances.h"

#include <algorithm>
#include <memory>

namespace mwq {
namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

// A libical time's fields read as a UTC time. By hand: libical's own
// conversion refuses years outside 1970 to 2038.
sys_seconds FieldsAsUtc(const icaltimetype& t) {
  const std::chrono::year_month_day date{std::chrono::year{t.year}, std::chrono::month(t.month),
                                         std::chrono::day(t.day)};
  return std::chrono::sys_days{date} + std::chrono::hours{t.hour} + std::chrono::minutes{t.minute} +
         seconds{t.second};
}

// The clock time `utc + offset` as libical's time with no zone: written bare,
// as a VTIMEZONE's DTSTART and a DTSTART beside its TZID are.
icaltimetype ClockTime(sys_seconds utc, seconds offset) {
  icaltimetype clock = IcalTimeAt(utc + offset);
  clock.zone = nullptr;
  return clock;
}

void OnsetsOfObservance(icalcomponent* observance, sys_seconds from, sys_seconds until,
                        std::vector<sys_seconds>& onsets) {
  icalproperty* offsetFrom = icalcomponent_get_first_property(observance, ICAL_TZOFFSETFROM_PROPERTY);
  icalproperty* dtstart = icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY);
  if (!offsetFrom || !dtstart) return;
  const seconds before{icalproperty_get_tzoffsetfrom(offsetFrom)};
  const icaltimetype start = icalproperty_get_dtstart(dtstart);
  const auto add = [&](const icaltimetype& clock) {
    const sys_seconds onset = FieldsAsUtc(clock) - before;
    if (onset >= from && onset < until) onsets.push_back(onset);
    return onset < until;
  };
  add(start);
  for (icalproperty* p = icalcomponent_get_first_property(observance, ICAL_RDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(observance, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
    add(icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time);
  }
  for (icalproperty* p = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); p;
       p = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
    std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> it(
        icalrecur_iterator_new(icalproperty_get_rrule(p), start), icalrecur_iterator_free);
    if (!it) continue;
    for (icaltimetype t = icalrecur_iterator_next(it.get()); !icaltime_is_null_time(t) && add(t);
         t = icalrecur_iterator_next(it.get())) {
    }
  }
}

// The observance of the clock that the zone takes at `onset`, `before` being
// the offset until then and `start` the clock time it begins at.
icalcomponent* NewObservance(const TimeZone& zone, sys_seconds onset, seconds before,
                             const icaltimetype& start) {
  icalcomponent* observance =
      zone.IsSummerTimeAt(onset) ? icalcomponent_new_xdaylight() : icalcomponent_new_xstandard();
  icalcomponent_add_property(observance, icalproperty_new_tzname(zone.AbbreviationAt(onset).c_str()));
  icalcomponent_add_property(observance, icalproperty_new_tzoffsetfrom(static_cast<int>(before.count())));
  icalcomponent_add_property(observance,
                             icalproperty_new_tzoffsetto(static_cast<int>(zone.OffsetAt(onset).count())));
  icalcomponent_add_property(observance, icalproperty_new_dtstart(start));
  return observance;
}

icalcomponent* NewChange(const TimeZone& zone, sys_seconds change) {
  const seconds before = zone.OffsetAt(change - seconds{1});
  return NewObservance(zone, change, before, ClockTime(change, before));
}

}  // namespace

std::vector<sys_seconds> ObservanceOnsets(icalcomponent* vtimezone, sys_seconds from, sys_seconds until) {
  std::vector<sys_seconds> onsets;
  for (icalcomponent* c = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(c);
    if (kind == ICAL_XSTANDARD_COMPONENT || kind == ICAL_XDAYLIGHT_COMPONENT)
      OnsetsOfObservance(c, from, until, onsets);
  }
  std::sort(onsets.begin(), onsets.end());
  return onsets;
}

seconds IcalOffsetAt(icaltimezone* zone, sys_seconds utc) { return FieldsAsUtc(IcalTimeAt(utc, zone)) - utc; }

std::vector<sys_seconds> ZoneChanges(const TimeZone& zone, sys_seconds from, sys_seconds until) {
  std::vector<sys_seconds> changes;
  for (sys_seconds at = zone.SpanAt(from).until; at < until; at = zone.SpanAt(at).until) {
    const sys_seconds before = at - seconds{1};
    // The zone library ends a span where its listed changes give way to the
    // rule; that is no change of the clock.
    if (zone.OffsetAt(at) != zone.OffsetAt(before) ||
        zone.AbbreviationAt(at) != zone.AbbreviationAt(before) ||
        zone.IsSummerTimeAt(at) != zone.IsSummerTimeAt(before))
      changes.push_back(at);
  }
  return changes;
}

IcalComponentPtr VtimezoneOf(const TimeZone& zone, const std::string& tzid, sys_seconds from,
                             sys_seconds until) {
  IcalComponentPtr vtimezone(icalcomponent_new_vtimezone());
  icalcomponent_add_property(vtimezone.get(), icalproperty_new_tzid(tzid.c_str()));
  icalcomponent_add_property(vtimezone.get(), icalproperty_new_tzuntil(IcalTimeAt(until)));
  // No X-LIC-LOCATION: with it a libical reader takes its own reading of the
  // zone in place of this one.
  const sys_seconds began = zone.SpanAt(from).from;
  if (began == sys_seconds::min()) {
    // A clock that never changed: one observance from 1601, the first year Outlook knows.
    icaltimetype always = icaltime_null_time();
    always.year = 1601;
    always.month = always.day = 1;
    icalcomponent_add_component(vtimezone.get(), NewObservance(zone, from, zone.OffsetAt(from), always));
  } else {
    icalcomponent_add_component(vtimezone.get(), NewChange(zone, began));
  }
  for (const sys_seconds change : ZoneChanges(zone, from, until))
    icalcomponent_add_component(vtimezone.get(), NewChange(zone, change));
  return vtimezone;
}

}  // namespace mwq
