#!/usr/bin/env bash
# The real program over a private time-zone database ($TZDIR) with damaged
# zone files: each run ends with exit status 1 and a message naming the file,
# never an abort, a core or a hang; the database's sound zones still serve.
source "$(dirname "$0")/e2e_lib.sh" "$@"

db="$E2E_DIR/zoneinfo"
mkdir -p "$db/Asia" "$db/Europe" "$db/America" "$db/Australia"
for zone in Asia/Tokyo Asia/Kolkata Europe/London America/New_York; do
  cp "/usr/share/zoneinfo/$zone" "$db/$zone"
done
ln -s "$E2E_SOURCE/data/gazetteer.mwg" "$E2E_WORK/gazetteer.mwg"
echo "Asia/Tokyo is kept elsewhere now" > "$db/Asia/Tokyo"
truncate -s 200 "$db/Europe/London"
mkfifo "$db/Australia/Sydney"

# Runs the program with the private database; its status, stdout and stderr land in files.
run() {
  local status=0
  (cd "$E2E_WORK" && TZDIR=$1 timeout 20 "$E2E_BINARY" "${@:2}" >"$E2E_DIR/out" 2>"$E2E_DIR/err") || status=$?
  echo "$status"
}

expect_refusal() {
  local message=$1 status
  shift
  status=$(run "$@")
  [ "$status" = 1 ] || fail "mawqitar ${*:2} exited with $status, not 1: $(cat "$E2E_DIR/err")"
  grep -qF -- "mawqitar: $message" "$E2E_DIR/err" || fail "mawqitar ${*:2} said: $(cat "$E2E_DIR/err")"
  [ ! -s "$E2E_DIR/out" ] || fail "mawqitar ${*:2} wrote: $(cat "$E2E_DIR/out")"
}

tokyo="the time-zone file $db/Asia/Tokyo is damaged: it does not begin with TZif"
expect_refusal "$tokyo" "$db" day --lat 35.68 --lon 139.69 --tz Asia/Tokyo
expect_refusal "$tokyo" "$db" day Tokyo
expect_refusal "$tokyo" "$db" next Tokyo
london="the time-zone file $db/Europe/London is damaged: its header counts"
expect_refusal "$london" "$db" day --lat 51.5 --lon 0
expect_refusal "the time-zone file $db/Australia/Sydney is damaged: it is not a regular file" "$db" day Sydney
expect_refusal "no time-zone database in $E2E_DIR/none: install tzdata" "$E2E_DIR/none" day Delhi

# The sound copies beside them: New York keeps its summer time after 2037.
status=$(run "$db" day --lat 40.7128 --lon -74.006 --tz America/New_York --date 2040-07-01 --format json)
[ "$status" = 0 ] || fail "New York 2040 exited with $status: $(cat "$E2E_DIR/err")"
grep -qF '"fajr_at": "2040-07-01T03:24-04:00"' "$E2E_DIR/out" || fail "New York 2040: $(cat "$E2E_DIR/out")"
# An unknown name stays a usage error, and localtime is no zone name.
status=$(run "$db" day --lat 1 --lon 2 --tz localtime)
[ "$status" = 2 ] || fail "--tz localtime exited with $status"
grep -qF 'unknown time zone "localtime"' "$E2E_DIR/err" || fail "--tz localtime: $(cat "$E2E_DIR/err")"
ls "$E2E_WORK" | grep -q '^core' && fail "a core file was left"
echo "zone files: ok"
