#!/usr/bin/env bash
# The graphics window of the real program under a private X server: the year
# graph opens in a window, keys typed into the window and into the terminal
# both reach the program, a fatal signal with the window open still gives
# the terminal back, and without a display the warning box appears and the
# menu comes back.
source "$(dirname "$0")/e2e_lib.sh" "$@"
source "$(dirname "$0")/xvfb_lib.sh"
xvfb_require
xvfb_start 1024x768

menu_title="M A I N   M E N U"

# Menu choice 3 for the default place, up to the open window.
open_graph() {
  keys 3
  wait_for "NAME OF PLACE ?"
  keys Enter
  # A machine busy with other tests can take a while to open a window.
  xvfb_wait_window 45
}

# The window's origin on the display, as "X Y".
window_origin() {
  xx xdotool getwindowgeometry --shell "$XVFB_WINDOW" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

# 1. With a display: the graph in a window; SPACE typed into it ends it.
echo "graphics window: step 1" >&2
xvfb_start_program
wait_for "$menu_title" 30
open_graph
# The frame, drawn in green (colour 2) on a colour setting, from (20, 10) to (625, 439).
read -r ox oy <<<"$(window_origin)"
waited=0
until [ "$(xvfb_pixel $((ox + 20)) $((oy + 200)))" = "00AA00" ]; do
  sleep 0.2
  waited=$((waited + 1))
  [ "$waited" -lt 50 ] || fail "no green frame at the window's (20, 200): $(xvfb_pixel $((ox + 20)) $((oy + 200)))"
done
[ "$(xvfb_pixel $((ox + 625)) $((oy + 300)))" = "00AA00" ] || fail "no green frame at the window's (625, 300)"
[ "$(xvfb_pixel $((ox + 5)) $((oy + 300)))" = "000000" ] || fail "the window is not black left of the frame"
window_pixel_is() { [ "$(xvfb_pixel "$1" "$2")" = "$3" ]; }
expect_graph_circles window_pixel_is "$ox" "$oy"
shot=$(xvfb_screenshot graph_window)
[ -s "$shot" ] || fail "no screenshot"
xvfb_key space
xvfb_wait_no_window
expect_whole_menu

# 2. Keys typed in the terminal still work while the window is open.
echo "graphics window: step 2" >&2
open_graph
xvfb_wait_graph_key_line
keys Space
xvfb_wait_no_window
expect_whole_menu

# 3. A fatal signal with the window open: the terminal comes back as it was,
echo "graphics window: step 3" >&2
# and the program dies of the signal rather than reading it as a quit event.
# The first program ends before the next starts, so that only one is ever
# running; an idle session keeps the tmux server up in between.
tm new-session -d -s keepalive "sleep 600"
tm kill-session -t "$E2E_TARGET"
E2E_TARGET="signal"
rm -f "$E2E_DIR/exit_code"
cat >"$E2E_DIR/with_pid.sh" <<SCRIPT
stty -g > '$E2E_DIR/before'
echo \$\$ > '$E2E_DIR/pid'
cd '$E2E_WORK' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY='$XVFB_DISPLAY' TERM=tmux-256color '$E2E_BINARY'
echo \$? > '$E2E_DIR/exit_code'
stty -g > '$E2E_DIR/after'
sleep 600
SCRIPT
# The program runs as a child here, so the script records what follows.
tm new-session -d -s "$E2E_TARGET" -x 80 -y 25 "bash '$E2E_DIR/with_pid.sh'"
wait_for "$menu_title" 30
open_graph
[ -n "$(xvfb_find_window)" ] || fail "the window closed before the signal"
program_pid=$(pgrep -P "$(cat "$E2E_DIR/pid")" -x mawqitar) || fail "the program's process was not found"
kill -TERM "$program_pid"
code=$(wait_exit)
[ "$code" = $((128 + 15)) ] || fail "the program ended with $code after SIGTERM, not 143"
waited=0
until [ -s "$E2E_DIR/after" ]; do
  sleep 0.1
  waited=$((waited + 1))
  [ "$waited" -lt 50 ] || fail "no terminal modes recorded after the run"
done
cmp -s "$E2E_DIR/before" "$E2E_DIR/after" ||
  fail "terminal modes changed: $(cat "$E2E_DIR/before") -> $(cat "$E2E_DIR/after")"
xvfb_wait_no_window

# 4. Without a display, as over SSH: the warning box, then the menu again.
echo "graphics window: step 4" >&2
tm kill-session -t "$E2E_TARGET"
E2E_TARGET="nodisplay"
rm -f "$E2E_DIR/exit_code"
xvfb_start_program_without_display
wait_for "$menu_title" 30
keys 3
wait_for "NAME OF PLACE ?"
keys Enter
wait_for "WARNING: Graphics Error !"
screen_text | grep -qF "no graphics display: DISPLAY is not set" || fail "no reason in the warning box"
expect_whole_menu
keys x
code=$(wait_exit)
[ "$code" = 0 ] || fail "the program ended with $code after X"
echo "graphics window: ok"
