#!/usr/bin/env bash
# The program under real locales: Turkish, whose i and I are not each other's
# case, and German, which writes 41,5 for 41.5. Town names fold and numbers
# read and print the same in every locale: the command line's answers match
# the C locale's byte for byte, and the full-screen program's copies print
# 18.00, never 18,00. The language is English throughout (--lang en): the
# locale's language picks the names and messages (languages_e2e.sh), the
# rest of the locale changes nothing.
source "$(dirname "$0")/e2e_lib.sh" "$@"

locales=(tr_TR.UTF-8 de_DE.UTF-8)
for l in "${locales[@]}"; do
  locale -a | grep -ix "${l%.UTF-8}.utf8" >/dev/null || fail "the locale $l is not installed (script/bootstrap --tests makes it)"
done

cases=(
  "day İstanbul" "day ISTANBUL" "day istanbul" "day ızmir" "day IZMIR" "day izmir,turkey" "day IZMIR,TURKEY"
  "day --lat 41,0 --lon 29" "day --lat 41.0 --lon 29 --tz Europe/Istanbul"
  "day --lat 41:00N --lon 29:00E --tz Europe/Istanbul --height 12,5" "day --lat 41.5 --lon 29 --fajr-angle 18,5"
  "day --lat 41.5 --lon 29 --fajr-angle 18.5 --format json"
)
answers() {
  local args
  for args in "${cases[@]}"; do
    echo "== $args"
    # shellcheck disable=SC2086
    (cd "$E2E_WORK" && LC_ALL=$1 "$E2E_BINARY" $args --date 2026-03-20 --lang en --folder "$E2E_SOURCE/data" 2>&1) || echo "status $?"
  done
  echo "== towns --search istan"
  (cd "$E2E_WORK" && LC_ALL=$1 "$E2E_BINARY" towns --search istan --lang en --folder "$E2E_SOURCE/data" 2>&1) || echo "status $?"
}
# The answer to one case: the lines after its heading up to the next.
answer() { awk -v heading="== $2" '/^== / { inside = ($0 == heading); next } inside' "$E2E_DIR/$1.txt"; }
answers C >"$E2E_DIR/C.txt"
# The C locale's own answers are the right ones (grep reads each to its end:
# one leaving early would end the writer with SIGPIPE).
answer C "day İstanbul" | grep "at Istanbul (Europe/Istanbul)" >/dev/null || fail "İstanbul is not found: $(answer C "day İstanbul")"
for name in ISTANBUL istanbul; do
  [ "$(answer C "day $name")" = "$(answer C "day İstanbul")" ] || fail "$name is not the town İstanbul is"
done
for name in ızmir IZMIR izmir,turkey IZMIR,TURKEY; do
  answer C "day $name" | grep "at Izmir (Europe/Istanbul)" >/dev/null || fail "$name is not İzmir: $(answer C "day $name")"
done
answer C "day --lat 41,0 --lon 29" | grep -F -- '--lat: "41,0" is not an angle' >/dev/null || fail "41,0 was taken"
answer C "day --lat 41.0 --lon 29 --tz Europe/Istanbul" | grep "Latitude 41:00N" >/dev/null || fail "41.0 was not taken"
answer C "day --lat 41.5 --lon 29 --fajr-angle 18.5 --format json" | grep '"fajr_angle": 18.5,' >/dev/null ||
  fail "--fajr-angle 18.5 was not taken"
answer C "towns --search istan" | grep "Istanbul" >/dev/null || fail "the search finds no Istanbul"
for l in "${locales[@]}"; do
  answers "$l" >"$E2E_DIR/$l.txt"
  diff "$E2E_DIR/C.txt" "$E2E_DIR/$l.txt" >"$E2E_DIR/diff" || fail "the answers under $l differ: $(cat "$E2E_DIR/diff")"
done

# The full-screen program takes the user's locale for its characters: the
# whole world-town run, with its copy's figures, is the same in each.
for l in "${locales[@]}"; do
  LC_ALL=$l bash "$(dirname "$0")/world_town_e2e.sh" "$@" >"$E2E_DIR/world.log" 2>&1 ||
    fail "the world town run under $l: $(cat "$E2E_DIR/world.log")"
done
echo "locales: ok"
