#!/usr/bin/env bash
# The real server over TCP, read with curl: each route's bytes are the command
# line's for the same question, the calendar reads back in a real iCalendar
# reader, and the OpenAPI document names every route it serves.
source "$(dirname "$0")/serve_lib.sh" "$@"
serve_start

# A second server on the port is refused, not given a share of it.
second=0
timeout 10 "$E2E_BINARY" serve --listen "127.0.0.1:$SERVE_PORT" --folder "$E2E_SOURCE/data" \
  2>"$E2E_DIR/second.err" || second=$?
[ "$second" = 1 ] || serve_fail "a second server on port $SERVE_PORT: exit $second"
grep -q "cannot listen on 127.0.0.1:$SERVE_PORT: Address already in use" "$E2E_DIR/second.err" ||
  serve_fail "the second server said: $(cat "$E2E_DIR/second.err")"

# The query and the command line that must give the same bytes.
same() {
  local query=$1
  shift
  get "$SERVE_URL$query" >"$E2E_DIR/served" 2>/dev/null
  if [ "$1" = methods ]; then
    "$E2E_BINARY" "$@" >"$E2E_DIR/printed" 2>"$E2E_DIR/cli.err"
  else
    cli "$@" >"$E2E_DIR/printed" 2>"$E2E_DIR/cli.err"
  fi || serve_fail "mawqitar $*: $(cat "$E2E_DIR/cli.err")"
  cmp -s "$E2E_DIR/served" "$E2E_DIR/printed" ||
    serve_fail "$query differs from mawqitar $*: $(diff "$E2E_DIR/served" "$E2E_DIR/printed" | head -n 10)"
}
same '/v1/day?town=London&date=2026-06-21' day London --date 2026-06-21 --format json
same '/v1/day?town=Paris%2C+TX%2C+US&date=2026-07-04&method=isna&asr=hanafi' \
  day "Paris, TX, US" --date 2026-07-04 --method isna --asr hanafi --format json
same '/v1/day?lat=28.61&lon=77.21&date=2026-03-20&hijri=civil&hijri_adjust=-1' \
  day --lat 28.61 --lon 77.21 --date 2026-03-20 --hijri civil --hijri-adjust -1 --format json
same '/v1/month?town=Sydney&month=2026-12&format=csv' month Sydney --month 2026-12 --format csv
same '/v1/month?town=Tromso&month=2027-06&method=mwl&high_latitude=seventh-of-night&format=csv' \
  month Tromso --month 2027-06 --method mwl --high-latitude seventh-of-night --format csv
same '/v1/next?town=London&now=2026-02-18T20:00' next London --now 2026-02-18T20:00 --format json
same '/v1/qibla?town=London&date=2026-09-15' qibla London --date 2026-09-15 --format json
same '/v1/towns?search=springfield%2C+us' towns --search "springfield, us" --format json
same '/v1/methods' methods --format json

# Accept: text/csv is format=csv.
get -H 'Accept: text/csv' "$SERVE_URL/v1/month?town=Sydney&month=2026-12" >"$E2E_DIR/accept.csv"
cli month Sydney --month 2026-12 --format csv | cmp -s - "$E2E_DIR/accept.csv" || serve_fail "Accept: text/csv is not the CSV"

# Hijri both ways: the civil date of 1 Ramadan 1447 and back.
get "$SERVE_URL/v1/hijri?hijri=1447-09-01" | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert d["date"] == "2026-02-18" and d["hijri_month_name"] == "Ramadan", d' || serve_fail "hijri= to the civil date"
get "$SERVE_URL/v1/hijri?date=2026-02-18&calendar=civil" | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert (d["calendar"], d["hijri_day"], d["hijri_month"], d["hijri_year"]) == ("civil", 1, 9, 1447), d' ||
  serve_fail "date= to the civil Hijri calendar"

# The calendar to subscribe to: a year of events from today, read by
# python3-icalendar; the same UIDs on a second fetch (a refresh updates, never
# duplicates), and today's Fajr at the instant /v1/day gives.
get "$SERVE_URL/v1/calendar.ics?town=London&method=mwl" >"$E2E_DIR/first.ics"
get "$SERVE_URL/v1/calendar.ics?town=London&method=mwl" >"$E2E_DIR/second.ics"
get "$SERVE_URL/v1/day?town=London&method=mwl" >"$E2E_DIR/today.json"
/usr/bin/python3 - "$E2E_DIR/first.ics" "$E2E_DIR/second.ics" "$E2E_DIR/today.json" <<'PY' || serve_fail "the calendar"
import datetime, json, sys
import icalendar

def events(path):
    with open(path, "rb") as f:
        cal = icalendar.Calendar.from_ical(f.read())
    return [c for c in cal.walk("VEVENT")]

first, second = events(sys.argv[1]), events(sys.argv[2])
uids = [str(e["UID"]) for e in first]
assert len(uids) == len(set(uids)), "a UID twice"
assert uids == [str(e["UID"]) for e in second], "the UIDs changed between two fetches"
day = json.load(open(sys.argv[3]))["days"][0]
start = datetime.date.fromisoformat(day["date"])
dates = sorted({e["DTSTART"].dt.date() for e in first})
# A rolling year: today to a year on (a UTC date may be the day before or after).
assert abs((dates[0] - start).days) <= 1, (dates[0], start)
assert 364 <= (dates[-1] - dates[0]).days <= 367, (dates[0], dates[-1])
assert len(first) >= 365 * 5, len(first)
fajr = datetime.datetime.fromisoformat(day["fajr_at"]).astimezone(datetime.timezone.utc)
starts = {e["DTSTART"].dt for e in first if str(e["SUMMARY"]).startswith("Fajr")}
assert fajr in starts, (fajr, sorted(starts)[:3])
PY

# The OpenAPI document: 3.1, and a path for every route answered here.
get "$SERVE_URL/v1/openapi.json" | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert d["openapi"].startswith("3.1"), d["openapi"]
for p in ["/v1/day", "/v1/month", "/v1/year", "/v1/next", "/v1/qibla", "/v1/towns", "/v1/methods",
          "/v1/hijri", "/v1/calendar.ics", "/v1/openapi.json", "/healthz", "/metrics"]:
    assert p in d["paths"], p' || serve_fail "the OpenAPI document"

serve_stop || serve_fail "the server's exit status was $?"
