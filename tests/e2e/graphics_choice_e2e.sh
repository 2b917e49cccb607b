#!/usr/bin/env bash
# The --graphics option: a mode it does not know is a usage error; "none" and
# "terminal" in a terminal without sixel images (tmux) give the warning box
# with what was tried and which option helps, and the menu comes back whole.
source "$(dirname "$0")/e2e_lib.sh" "$@"

menu_title="M A I N   M E N U"

# Usage errors: status 2, a message, and the terminal never taken over.
for args in "--graphics bogus" "--graphics" "--graphics none extra" "--graphics=sixel"; do
  set +e
  # shellcheck disable=SC2086
  "$E2E_BINARY" $args >"$E2E_DIR/out" 2>"$E2E_DIR/err" </dev/null
  code=$?
  set -e
  [ "$code" = 2 ] || fail "'$args' ended with $code, not 2"
  grep -qF -- "--graphics window|terminal|none" "$E2E_DIR/err" || fail "'$args' gave no usage: $(cat "$E2E_DIR/err")"
  [ ! -s "$E2E_DIR/out" ] || fail "'$args' wrote to standard output: $(cat "$E2E_DIR/out")"
done
grep -qF 'unknown graphics mode "sixel"' "$E2E_DIR/err" || fail "the unknown mode is not named: $(cat "$E2E_DIR/err")"

e2e_keep_server

# The program with the option, a display set or not.
start_with() {
  local display=$1
  shift
  rm -f "$E2E_DIR/exit_code"
  tm new-session -d -s "$E2E_TARGET" -x 80 -y 25 \
    "cd '$E2E_WORK' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY='$display' TERM=tmux-256color \
'$E2E_BINARY' $*; echo \$? > '$E2E_DIR/exit_code'; sleep 600"
}

# Menu choice 3 for the default place: the warning box with `reason`, then
# the menu again, then X ends the program normally.
expect_warning_then_menu() {
  local reason=$1
  wait_for "$menu_title" 30
  local frame_colours choice_colours
  frame_colours=$(cell_colours 3 17)
  choice_colours=$(cell_colours 18 24)
  keys 3
  wait_for "NAME OF PLACE ?"
  keys Enter
  wait_for "WARNING: Graphics Error !"
  screen_text | grep -qF -- "$reason" || fail "the warning box does not say: $reason"
  expect_whole_menu
  # The colours as before the graph was asked for.
  expect_colours 3 17 "$frame_colours"
  expect_colours 18 24 "$choice_colours"
  keys x
  code=$(wait_exit)
  [ "$code" = 0 ] || fail "the program ended with $code after X"
  tm kill-session -t "$E2E_TARGET"
}

# A display name is set, but "none" does not even try it.
start_with ":99" --graphics none
expect_warning_then_menu "graphics are off (--graphics none): try --graphics window or terminal"

start_with "" --graphics=none
expect_warning_then_menu "graphics are off (--graphics none)"

# tmux draws no sixel images: the terminal was asked, and the window is offered.
start_with "" --graphics terminal
expect_warning_then_menu "the terminal draws no sixel images (with a display: --graphics window)"

# By default with no display both were tried.
start_with ""
expect_warning_then_menu "no graphics display: DISPLAY is not set; the terminal draws no sixel images"
echo "graphics choice: ok"
