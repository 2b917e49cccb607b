#!/usr/bin/env bash
# The plugins: a subcommand loads no library of the terminal, the window, the
# sixel terminal or the spooler, nor ICU or libical unless it writes a
# calendar file, which loads the calendar plugin; the full-screen program loads the terminal's
# at start and the window's only when graphics are first opened; with the
# window plugin missing the warning box says so and the menu comes back, and
# once the plugin is back the window is tried again.
source "$(dirname "$0")/e2e_lib.sh" "$@"

build=$(cd "$(dirname "$E2E_BINARY")" && pwd)
plugins_pattern='SDL|sixel|cups|ncurses|tinfo|libicu|libical|lib/mawqitar'

# What a run loaded, from the dynamic loader's own list.
loaded() { grep -hoE 'file=[^ ]+' "$@" | sed 's/^file=//' | sort -u; }

for args in "year --lat 51:32N --lon 0 --year 2026 --format csv" "day --date 2026-03-20" "month --month 2026-07" \
  "qibla --date 2026-09-15" "towns" "graph --year 2026 --png $E2E_DIR/g.png" \
  "map --date 2026-03-20 --png $E2E_DIR/m.png" "--help"; do
  rm -f "$E2E_DIR"/ld.*
  # shellcheck disable=SC2086
  (cd "$E2E_WORK" && LD_DEBUG=files LD_DEBUG_OUTPUT="$E2E_DIR/ld" "$E2E_BINARY" $args --folder "$E2E_SOURCE/data") \
    >/dev/null 2>"$E2E_DIR/err" || fail "'$args' failed: $(cat "$E2E_DIR/err")"
  [ -n "$(loaded "$E2E_DIR"/ld.*)" ] || fail "the loader listed nothing for '$args'"
  extra=$(loaded "$E2E_DIR"/ld.* | grep -E "$plugins_pattern" || true)
  [ -z "$extra" ] || fail "'$args' loaded $extra"
done

# A calendar file loads its writer's plugin and libical, and nothing of the screen.
rm -f "$E2E_DIR"/ld.*
(cd "$E2E_WORK" && LD_DEBUG=files LD_DEBUG_OUTPUT="$E2E_DIR/ld" "$E2E_BINARY" month --month 2026-07 --format ics \
  --folder "$E2E_SOURCE/data") >"$E2E_DIR/out.ics" 2>"$E2E_DIR/err" || fail "the calendar file failed: $(cat "$E2E_DIR/err")"
grep -q '^BEGIN:VCALENDAR' "$E2E_DIR/out.ics" || fail "no calendar was written"
loaded "$E2E_DIR"/ld.* | grep -q 'lib/mawqitar/calendar.so' || fail "the calendar plugin was not loaded"
loaded "$E2E_DIR"/ld.* | grep -q 'libical' || fail "libical was not loaded for the calendar file"
extra=$(loaded "$E2E_DIR"/ld.* | grep -E 'SDL|sixel|cups|ncurses|tinfo|screen.so' || true)
[ -z "$extra" ] || fail "the calendar file loaded $extra"

# The full-screen program from a folder of its own, the window plugin left out.
mkdir -p "$E2E_DIR/prog/lib/mawqitar"
cp "$E2E_BINARY" "$E2E_DIR/prog/mawqitar"
for plugin in screen sixel cups; do cp "$build/lib/mawqitar/$plugin.so" "$E2E_DIR/prog/lib/mawqitar/"; done
rm -f "$E2E_DIR"/ld.*
tm new-session -d -s "$E2E_TARGET" -x 80 -y 25 \
  "cd '$E2E_WORK' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY= TERM=tmux-256color \
LD_DEBUG=files LD_DEBUG_OUTPUT='$E2E_DIR/ld' '$E2E_DIR/prog/mawqitar'; echo \$? > '$E2E_DIR/exit_code'; sleep 600"
wait_for "M A I N   M E N U" 30
loaded "$E2E_DIR"/ld.* | grep -q 'ncursesw' || fail "the terminal's library is not loaded"
! loaded "$E2E_DIR"/ld.* | grep -qE 'SDL|sixel|cups' || fail "a back-end was loaded before its first use"

graph_warning() {
  keys 3
  wait_for "NAME OF PLACE ?"
  keys Enter
  wait_for "WARNING: Graphics Error !"
  screen_text | grep -qF -- "$1" || fail "the warning box does not say: $1"
  expect_whole_menu
}
graph_warning "no graphics window: window.so is not installed"

# Put back, it is loaded at the next try: SDL itself now finds no display.
cp "$build/lib/mawqitar/window.so" "$E2E_DIR/prog/lib/mawqitar/"
graph_warning "no graphics display: DISPLAY is not set"
loaded "$E2E_DIR"/ld.* | grep -q 'window.so' || fail "the window plugin was not loaded"
keys x
code=$(wait_exit)
[ "$code" = 0 ] || fail "the program ended with $code after X"
tm kill-session -t "$E2E_TARGET"

# Without the screen plugin only the command line is there.
rm "$E2E_DIR/prog/lib/mawqitar/screen.so"
set +e
"$E2E_DIR/prog/mawqitar" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err"
code=$?
set -e
[ "$code" = 1 ] || fail "without the screen plugin the program ended with $code"
grep -qF "mawqitar: the full-screen program cannot be started: screen.so is not installed" "$E2E_DIR/err" ||
  fail "no message without the screen plugin: $(cat "$E2E_DIR/err")"
# Nor can a calendar file be made without its plugin: a message, status 1, nothing written.
set +e
(cd "$E2E_WORK" && "$E2E_DIR/prog/mawqitar" month --month 2026-07 --format ics --output "$E2E_DIR/none.ics" \
  --folder "$E2E_SOURCE/data") >"$E2E_DIR/out" 2>"$E2E_DIR/err"
code=$?
set -e
[ "$code" = 1 ] || fail "without the calendar plugin a calendar file ended with $code"
grep -qF "mawqitar: the calendar file cannot be made: calendar.so is not installed" "$E2E_DIR/err" ||
  fail "no message without the calendar plugin: $(cat "$E2E_DIR/err")"
[ ! -e "$E2E_DIR/none.ics" ] || fail "a calendar file was written without the plugin"
echo "plugins: ok"
