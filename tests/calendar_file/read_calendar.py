#!/usr/bin/python3
"""Reads an iCalendar file with python3-icalendar and prints one line per event,
tab-separated: UID, SUMMARY, the start in UTC (a TZID resolved by the zone's
name in the system's zoneinfo: the reader's own pytz knows no change after
2037), the start by the file's own VTIMEZONE ("-" for a UTC start), TRANSP
("-" when absent), the reminder's minutes before ("-" for none), LOCATION, the
length in minutes ("-" for an instant).
Exits 1 when the reader reports an error in the file."""
import datetime
import sys
import zoneinfo

from dateutil import rrule
from icalendar import Calendar

ISO = "%Y-%m-%dT%H:%M:%SZ"


def utc_text(moment):
    return moment.astimezone(datetime.timezone.utc).strftime(ISO)


def onsets(observance):
    """The clock times (before the change) at which an observance begins, with its offset."""
    start = observance.decoded("DTSTART")
    before = observance.decoded("TZOFFSETFROM")
    after = observance.decoded("TZOFFSETTO")
    times = [start]
    for rdate in observance.get("RDATE", []) if isinstance(observance.get("RDATE"), list) else [observance.get("RDATE")]:
        if rdate is not None:
            times += [d.dt.replace(tzinfo=None) for d in rdate.dts]
    if "RRULE" in observance:
        # RFC 5545 gives UNTIL in UTC; this icalendar's own evaluation refuses
        # that beside a clock-time DTSTART, so the rule is run on clock times.
        rule = observance["RRULE"].copy()
        if "UNTIL" in rule:
            rule["UNTIL"] = [u.replace(tzinfo=None) + before for u in rule["UNTIL"]]
        text = observance["RRULE"].__class__(rule).to_ical().decode()
        times += list(rrule.rrulestr(text, dtstart=start))
    return [(t, after) for t in times]


def offset_at(vtimezone, clock):
    changes = sorted(o for c in vtimezone.subcomponents for o in onsets(c))
    offset = None
    for onset, after in changes:
        if onset <= clock:
            offset = after
    return offset


def clock_time(prop):
    return datetime.datetime.strptime(prop.to_ical().decode(), "%Y%m%dT%H%M%S")


def by_zone_name(event):
    start = event["DTSTART"]
    tzid = start.params.get("TZID")
    if not tzid:
        return utc_text(event.decoded("DTSTART"))
    return utc_text(clock_time(start).replace(tzinfo=zoneinfo.ZoneInfo(str(tzid))))


def by_own_zone(prop, zones):
    tzid = prop.params.get("TZID")
    if not tzid:
        return "-"
    clock = clock_time(prop)
    offset = offset_at(zones[str(tzid)], clock)
    if offset is None:
        return "before-zone"
    return utc_text((clock - offset).replace(tzinfo=datetime.timezone.utc))


def reminder(event):
    alarms = event.walk("VALARM")
    if not alarms:
        return "-"
    return str(int(-alarms[0].decoded("TRIGGER").total_seconds() // 60))


def length(event):
    """The event's length in minutes, "-" for an instant (a DTSTART alone)."""
    if "DURATION" not in event:
        return "-"
    return str(int(event.decoded("DURATION").total_seconds() // 60))


def main(path):
    with open(path, "rb") as f:
        calendar = Calendar.from_ical(f.read())
    errors = [e for c in calendar.walk() for e in c.errors]
    if errors:
        print(errors, file=sys.stderr)
        return 1
    zones = {str(z["TZID"]): z for z in calendar.walk("VTIMEZONE")}
    for event in calendar.walk("VEVENT"):
        start = event["DTSTART"]
        fields = [str(event["UID"]), str(event["SUMMARY"]), by_zone_name(event),
                  by_own_zone(start, zones), str(event.get("TRANSP", "-")), reminder(event),
                  str(event.get("LOCATION", "-")), length(event)]
        print("\t".join(fields))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
