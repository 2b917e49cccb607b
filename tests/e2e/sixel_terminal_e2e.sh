#!/usr/bin/env bash
# The graphics drawn inside a sixel terminal: xterm as a VT340 on a private X
# server, the program in it with no display of its own (as over SSH), so no
# window can open and the terminal is asked whether it draws sixel images.
# Menu choice 3 shows the year graph in the terminal; SPACE brings the menu
# back exactly as it was.
source "$(dirname "$0")/e2e_lib.sh" "$@"
source "$(dirname "$0")/xvfb_lib.sh"
xvfb_require
command -v xterm >/dev/null || fail "needs xterm (package xterm)"
[ -n "$(fc-list "DejaVu Sans Mono")" ] || fail "needs the DejaVu Sans Mono font (package fonts-dejavu-core)"
xvfb_start 1280x1024

XTERM_PID=
sixel_cleanup() {
  [ -z "$XTERM_PID" ] || kill "$XTERM_PID" 2>/dev/null || true
  xvfb_cleanup
}
trap sixel_cleanup EXIT

# A first run in tmux makes the program's files, so the run in xterm starts
# at the menu and goes straight to the place prompt.
e2e_start
wait_for "M A I N   M E N U" 30
keys 3
wait_for "NAME OF PLACE ?"
keys Escape
wait_for "M A I N   M E N U"
keys x
[ "$(wait_exit)" = 0 ] || fail "the first run failed"
rm -f "$E2E_DIR/exit_code"
tm kill-server

cat >"$E2E_DIR/run.sh" <<SCRIPT
cd '$E2E_WORK' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TERM=xterm '$E2E_BINARY'
echo \$? > '$E2E_DIR/exit_code'
sleep 600
SCRIPT
# No internal border: the terminal's pixel (0, 0) is the window's. A font
# large enough that 25 rows hold the 480 picture rows and one row more.
xx xterm -ti vt340 -b 0 -fa "DejaVu Sans Mono" -fs 18 -geometry 80x25+0+0 \
  -xrm "XTerm*maxGraphicSize: 2000x2000" -e bash "$E2E_DIR/run.sh" >"$E2E_DIR/xterm.log" 2>&1 &
XTERM_PID=$!

# Each wait below is bounded by seconds on the clock, not by a count of
# tries: on a busy machine each try (a screenshot and its reading) is slow.
patience=60
deadline=$((SECONDS + patience))
until XVFB_WINDOW=$(xx xdotool search --class '^xterm$' 2>/dev/null | head -n 1) && [ -n "$XVFB_WINDOW" ]; do
  sleep 0.1
  [ "$SECONDS" -lt "$deadline" ] || fail "no xterm window: $(cat "$E2E_DIR/xterm.log")"
done
read -r term_width term_height <<<"$(xx xdotool getwindowgeometry --shell "$XVFB_WINDOW" |
  awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w, h}')"
cell_height=$((term_height / 25))

# xterm takes typed keys only from the keyboard, not from sent events.
type_keys() {
  xx xdotool windowfocus --sync "$XVFB_WINDOW" >/dev/null 2>&1 || true
  xx xdotool key --delay 30 "$@"
}

shot() { xx xwd -root -silent >"$E2E_DIR/$1.xwd" || fail "xwd failed"; }

# Reads points "X Y" on standard input; prints each one's colour as RRGGBB.
pixels_of() {
  perl -e '
    open(my $f, "<:raw", $ARGV[0]) or die "$ARGV[0]: $!\n"; local $/; my $d = <$f>; $/ = "\n";
    my @h = unpack("N25", $d);
    my ($size, $w, $hgt, $order, $bpp, $line, $ncol) = @h[0, 4, 5, 7, 11, 12, 19];
    my @masks = @h[14, 15, 16]; my $n = $bpp / 8;
    while (my $p = <STDIN>) {
      my ($x, $y) = split " ", $p;
      my @b = unpack("C$n", substr($d, $size + 12 * $ncol + $y * $line + $n * $x, $n));
      @b = reverse @b if $order == 0;
      my $v = 0; $v = $v * 256 + $_ for @b; my $rgb = "";
      for my $m (@masks) { my $s = 0; $s++ until ($m >> $s) & 1; $rgb .= sprintf("%02X", ($v & $m) >> $s); }
      print "$rgb\n";
    }' "$1"
}
pixel_of() { echo "$2 $3" | pixels_of "$1"; }

# Colours through sixel's percentages come back within a step or two.
near() {
  perl -e 'my @a = map hex, unpack("(A2)3", $ARGV[0]); my @b = map hex, unpack("(A2)3", $ARGV[1]);
    for (0..2) { exit 1 if abs($a[$_] - $b[$_]) > 4 } exit 0' "$1" "$2"
}

# The menu, once a key has passed the first run's messages. The terminal
# rows 11 to 13 hold choices 1 to 3, where the highlight moves.
wait_menu_shot() {
  local name=$1 deadline=$((SECONDS + patience))
  # The menu's frame is drawn in cyan on blue from row 3 down.
  until shot "$name" && [ "$(pixel_of "$E2E_DIR/$name.xwd" 5 $((cell_height * 5)))" != "000000" ] &&
    ! near "$(pixel_of "$E2E_DIR/$name.xwd" 5 $((cell_height * 5)))" FFFFFF &&
    [ "$(pixel_of "$E2E_DIR/$name.xwd" 5 $((cell_height * 5)))" = "$(pixel_of "$E2E_DIR/$name.xwd" $((term_width - 5)) $((cell_height * 23)))" ]; do
    sleep 0.2
    [ "$SECONDS" -lt "$deadline" ] || fail "the menu never came: $(xvfb_screenshot no_menu)"
  done
}

# Compares two screenshots of the terminal outside the rows of choices 1-3.
same_outside_choices() {
  perl -e '
    sub load { open(my $f, "<:raw", $_[0]) or die; local $/; my $d = <$f>; my @h = unpack("N25", $d);
      return ($d, $h[0] + 12 * $h[19], $h[12]) }
    my ($a, $ao, $line) = load($ARGV[0]); my ($b, $bo) = load($ARGV[1]);
    my ($h, $ch) = @ARGV[2, 3];
    for my $y (0 .. $h - 1) {
      next if $y >= 10 * $ch - 2 && $y < 13 * $ch + 2;  # the border shifts the rows a little
      if (substr($a, $ao + $y * $line, $line) ne substr($b, $bo + $y * $line, $line)) { print "row $y\n"; exit 1 }
    }' "$1" "$2" "$term_height" "$cell_height"
}

wait_menu_shot menu_before
# Until two screenshots in a row agree: the whole menu is drawn.
for _ in $(seq 25); do
  sleep 0.2
  cp "$E2E_DIR/menu_before.xwd" "$E2E_DIR/menu_previous.xwd"
  shot menu_before
  cmp -s "$E2E_DIR/menu_before.xwd" "$E2E_DIR/menu_previous.xwd" && break
done

# Menu choice 3 for the default place, accepted with Enter.
type_keys 3
sleep 1
type_keys Return

# The picture's top left corner, from its green frame's top line, which
# runs from (20, 10) to (625, 10).
find_origin() {
  perl -e '
    open(my $f, "<:raw", $ARGV[0]) or die; local $/; my $d = <$f>; my @h = unpack("N25", $d);
    my ($size, $w, $order, $bpp, $line, $ncol) = @h[0, 4, 7, 11, 12, 19]; my @masks = @h[14, 15, 16]; my $n = $bpp / 8;
    sub green { my ($x, $y) = @_;
      my @b = unpack("C$n", substr($d, $size + 12 * $ncol + $y * $line + $n * $x, $n));
      @b = reverse @b if $order == 0; my $v = 0; $v = $v * 256 + $_ for @b; my @c;
      for my $m (@masks) { my $s = 0; $s++ until ($m >> $s) & 1; push @c, ($v & $m) >> $s; }
      return $c[0] < 8 && abs($c[1] - 0xAA) <= 4 && $c[2] < 8 }
    for my $y (0 .. 60) { my $run = 0; for my $x (0 .. 700) {
      $run = green($x, $y) ? $run + 1 : 0;
      if ($run == 606) { print $x - 605 - 20, " ", $y - 10, "\n"; exit 0 }
    } } exit 1' "$1"
}
deadline=$((SECONDS + patience))
until shot graph && origin=$(find_origin "$E2E_DIR/graph.xwd"); do
  sleep 0.2
  [ "$SECONDS" -lt "$deadline" ] || fail "no graph in the terminal: $(xvfb_screenshot no_graph)"
done
read -r ox oy <<<"$origin"
# At the top left corner, give or take the window's border.
[ "$ox" -ge 0 ] && [ "$ox" -le 2 ] && [ "$oy" -ge 0 ] && [ "$oy" -le 2 ] ||
  fail "the picture is not at the terminal's top left corner but at ($ox, $oy): $(xvfb_screenshot bad_origin)"
sleep 1 # the picture is complete once the program waits for a key
shot graph
g="$E2E_DIR/graph.xwd"
near "$(pixel_of "$g" $((ox + 20)) $((oy + 200)))" 00AA00 || fail "no green frame at (20, 200)"
near "$(pixel_of "$g" $((ox + 625)) $((oy + 300)))" 00AA00 || fail "no green frame at (625, 300)"
[ "$(pixel_of "$g" $((ox + 5)) $((oy + 300)))" = "000000" ] || fail "not black left of the frame"
# Right of the picture the terminal was cleared to black, not left showing text.
[ "$(pixel_of "$g" 900 300)" = "000000" ] || fail "the terminal beside the picture is $(pixel_of "$g" 900 300)"
# The curves' circles, as in the window's test.
shot_pixel_is() { near "$(pixel_of "$g" "$1" "$2")" "$3"; }
expect_graph_circles shot_pixel_is "$ox" "$oy"
cp "$g" "$E2E_DIR/graph_terminal.xwd"
shot=$(XVFB_WINDOW=$XVFB_WINDOW xvfb_screenshot graph_terminal)
[ -s "$shot" ] || fail "no screenshot"

# SPACE: the menu again, drawn in full, as it was before the graph.
type_keys space
wait_menu_shot menu_after
# The frame comes first; the rest of the repaint may take a moment more.
for _ in $(seq 25); do
  same_outside_choices "$E2E_DIR/menu_before.xwd" "$E2E_DIR/menu_after.xwd" >/dev/null && break
  sleep 0.2
  shot menu_after
done
diff_row=$(same_outside_choices "$E2E_DIR/menu_before.xwd" "$E2E_DIR/menu_after.xwd") ||
  { cp "$E2E_DIR/menu_before.xwd" "${MAWQITAR_SCREENSHOT_DIR:-$E2E_DIR}/" 2>/dev/null || true
    fail "the menu came back changed at $diff_row: $(xvfb_screenshot menu_after), before: menu_before.xwd"; }
xvfb_screenshot menu_after >/dev/null

type_keys x
code=$(wait_exit)
[ "$code" = 0 ] || fail "the program ended with $code after X"
echo "sixel terminal: ok"
