#!/usr/bin/env bash
# The Qibla on the world map in the real program's window: menu 4 for the
# default place (GREENWICH, 51:32N 0:00), G; the globe is centred on the place
# with Makkah's marker where the projection puts it; S shows the flat map;
# SPACE typed into the window returns to the menu.
source "$(dirname "$0")/e2e_lib.sh" "$@"
source "$(dirname "$0")/xvfb_lib.sh"
xvfb_require
xvfb_start 1024x768
cp "$E2E_SOURCE/data/worldmap.mwq" "$E2E_WORK/"

green=00AA00    # Makkah, colour 2
magenta=FF55FF  # the place, colour 13

# The pixel of (x, y) of the 640 x 480 picture, waiting for it to be drawn.
expect_window_pixel() {
  local x=$1 y=$2 colour=$3 what=$4 waited=0 ox oy
  read -r ox oy <<<"$(xx xdotool getwindowgeometry --shell "$XVFB_WINDOW" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')"
  until [ "$(xvfb_pixel $((ox + x)) $((oy + y)))" = "$colour" ]; do
    sleep 0.2
    waited=$((waited + 1))
    [ "$waited" -lt 50 ] || fail "$what: ($x, $y) is $(xvfb_pixel $((ox + x)) $((oy + y))), not $colour"
  done
}

# Where the globe seen from above 51:32N puts Makkah (21:25:16N 39:49:29.1E):
# the orthographic projection, radius 2 x 463 / 5 around (319, 231).
read -r mx my <<<"$(perl -e '
  use POSIX qw(floor);
  my $d = atan2(1, 1) / 45;
  my ($f, $l, $f0) = ((21 + 25/60 + 16/3600) * $d, (39 + 49/60 + 29.1/3600) * $d, (51 + 32/60) * $d);
  my $r = 2 * 463 / 5;
  sub nint { my $v = shift; my $f = floor($v); my $rest = $v - $f;
             return $rest < 0.5 ? $f : $rest > 0.5 ? $f + 1 : ($f % 2 ? $f + 1 : $f); }
  my $x = 319 + nint($r * cos($f) * sin($l));
  my $y = 231 - nint($r * (sin($f) * cos($f0) - cos($f) * cos($l) * sin($f0)));
  print "$x $y\n";')"

xvfb_start_program
wait_for "M A I N   M E N U" 30
keys 4
wait_for "NAME OF PLACE ?"
keys Enter
wait_for "ENTER THE YEAR IN FULL (1900-2300):"
keys Enter
wait_for "ENTER THE MONTH (1-12):"
keys Enter
wait_for "ENTER THE DATE"
keys Enter
wait_for "T/G ?"
type_text "G"
xvfb_wait_window

expect_window_pixel 319 231 "$magenta" "the place at the centre of the globe"
expect_window_pixel "$mx" "$my" "$green" "Makkah on the globe"
xvfb_screenshot world_map_globe >/dev/null

# The flat map: longitude and latitude to scale, 463 rows for 180 degrees.
xvfb_key s
expect_window_pixel 319 98 "$magenta" "the place on the flat map"
expect_window_pixel 390 176 "$green" "Makkah on the flat map"
xvfb_screenshot world_map_flat >/dev/null

xvfb_key space
xvfb_wait_no_window
wait_for "M A I N   M E N U"
type_text "x"
code=$(wait_exit 20)
[ "$code" = "0" ] || fail "exit code $code"
echo "world map end to end: ok"
