#!/usr/bin/env bash
# Where the command line's answers go: through a symbolic link to the file it
# leads to, - for standard output, and a waiting next that cannot write its
# answer says so at once instead of sleeping until the prayer.
source "$(dirname "$0")/e2e_lib.sh" "$@"

run() { (cd "$E2E_WORK" && "$E2E_BINARY" "$@" --lat 51.5 --lon 0 --tz Europe/London --folder "$E2E_SOURCE/data"); }

mkdir -p "$E2E_WORK/calendars"
echo old >"$E2E_WORK/calendars/target.ics"
ln -s calendars/target.ics "$E2E_WORK/link.ics"
ln -s calendars/new.ics "$E2E_WORK/dangling.ics"
for name in link.ics dangling.ics; do
  run month --month 2026-07 --format ics --output "$name" 2>"$E2E_DIR/err" || fail "--output $name: $(cat "$E2E_DIR/err")"
  [ -L "$E2E_WORK/$name" ] || fail "$name was replaced by a file"
done
grep -q '^BEGIN:VCALENDAR' "$E2E_WORK/calendars/target.ics" || fail "the link's target kept its old bytes"
grep -q '^BEGIN:VCALENDAR' "$E2E_WORK/calendars/new.ics" || fail "the dangling link's target was not made"
echo old >"$E2E_WORK/calendars/picture.png"
ln -s calendars/picture.png "$E2E_WORK/picture.png"
run graph --year 2026 --png picture.png 2>"$E2E_DIR/err" || fail "--png through a link: $(cat "$E2E_DIR/err")"
[ -L "$E2E_WORK/picture.png" ] && [ "$(head -c 4 "$E2E_WORK/calendars/picture.png" | tail -c 3)" = PNG ] ||
  fail "--png was not written through its link"

run month --month 2026-07 --format ics --output - >"$E2E_DIR/stdout.ics" 2>"$E2E_DIR/err" ||
  fail "--output -: $(cat "$E2E_DIR/err")"
grep -q '^BEGIN:VCALENDAR' "$E2E_DIR/stdout.ics" || fail "--output - wrote nothing to standard output"
[ ! -e "$E2E_WORK/-" ] || fail "--output - made a file named -"

# Status 1 at once, not after a sleep of hours; the timeout only stops a program gone wrong.
set +e
"$E2E_BINARY" next --wait --lat 51.5 --lon 0 --tz Europe/London --folder "$E2E_SOURCE/data" \
  >/dev/full 2>"$E2E_DIR/err" &
pid=$!
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 300 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  fail "next --wait into /dev/full went to sleep"
fi
wait "$pid"
code=$?
set -e
[ "$code" = 1 ] || fail "next --wait into /dev/full ended with $code"
grep -qF "mawqitar: the output could not be written: No space left on device" "$E2E_DIR/err" ||
  fail "next --wait into /dev/full: $(cat "$E2E_DIR/err")"
echo "outputs: ok"
