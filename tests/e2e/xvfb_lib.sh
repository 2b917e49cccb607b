# Helpers for end-to-end tests of the graphics window: a private X server,
# the program started in tmux with or without it, keys typed into the window
# and screenshots. Source it after e2e_lib.sh:
#   source "$(dirname "$0")/e2e_lib.sh" "$@"
#   source "$(dirname "$0")/xvfb_lib.sh"
# Xvfb, xdotool and xwd are dependencies of the project (script/bootstrap
# installs them): xvfb_require fails the test when one is missing.

XVFB_PID=
XVFB_DISPLAY=
XVFB_WINDOW=

xvfb_require() {
  local tool
  for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || fail "needs $tool (packages xvfb, xdotool, x11-apps)"
  done
}

# Ends the program first (tmux), then the server by its process id.
xvfb_cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    local waited=0
    while kill -0 "$XVFB_PID" 2>/dev/null && [ "$waited" -lt 50 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    kill -9 "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
  e2e_cleanup
}
trap xvfb_cleanup EXIT

# Starts a private X server (no TCP) on a display number it claims itself, so
# parallel tests never meet: xvfb_start [WIDTHxHEIGHT].
xvfb_start() {
  local size=${1:-1024x768} numberFile="$E2E_DIR/xvfb_display" waited=0
  : >"$numberFile"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${size}x24" 3>"$numberFile" \
    >"$E2E_DIR/xvfb.log" 2>&1 </dev/null &
  XVFB_PID=$!
  until [ -s "$numberFile" ] && grep -q '^[0-9][0-9]*$' "$numberFile"; do
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$E2E_DIR/xvfb.log")"
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 100 ] || fail "Xvfb gave no display number"
  done
  XVFB_DISPLAY=":$(head -n 1 "$numberFile")"
}

# The program in the 80 x 25 pane, its graphics on the private display.
xvfb_start_program() {
  [ -n "$XVFB_DISPLAY" ] || fail "xvfb_start first"
  tm new-session -d -s "$E2E_TARGET" -x 80 -y 25 \
    "cd '$E2E_WORK' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY='$XVFB_DISPLAY' TERM=tmux-256color \
'$E2E_BINARY'; echo \$? > '$E2E_DIR/exit_code'; sleep 600"
}

# The program as run over SSH: no display of any kind.
xvfb_start_program_without_display() {
  tm new-session -d -s "$E2E_TARGET" -x 80 -y 25 \
    "cd '$E2E_WORK' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TERM=tmux-256color \
'$E2E_BINARY'; echo \$? > '$E2E_DIR/exit_code'; sleep 600"
}

xx() { DISPLAY=$XVFB_DISPLAY "$@"; }

# The ids of the program's windows. The title is looked for by name first;
# xdotool cannot read a title the program set as UTF-8 (it runs in a UTF-8
# locale), so the window class, named after the program, is asked as well.
xvfb_find_window() {
  xx xdotool search --name '^Mawqitar$' 2>/dev/null || xx xdotool search --classname '^mawqitar$' 2>/dev/null
}

# Waits for the program's window; sets XVFB_WINDOW to its id.
xvfb_wait_window() {
  local timeout=${1:-20} waited=0 found
  until found=$(xvfb_find_window) && [ -n "$found" ]; do
    # Opening graphics failed: say why at once, from the warning box.
    screen_text | grep -q "Graphics Error" && fail "opening the window failed"
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((timeout * 10)) ] || fail "no Mawqitar window appeared"
  done
  XVFB_WINDOW=$(echo "$found" | head -n 1)
}

# Waits until no Mawqitar window is left.
xvfb_wait_no_window() {
  local timeout=${1:-20} waited=0
  while [ -n "$(xvfb_find_window)" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((timeout * 10)) ] || fail "the Mawqitar window is still there"
  done
  XVFB_WINDOW=
}

# Types keys (xdotool key names: space, Escape, Return, F1...) into the window,
# as the keyboard does: the window is given the focus, then each key is
# pressed and released through XTEST. Not with --window: xdotool then picks
# XTEST or a sent event per press and per release by where the focus is, so a
# key that closes the window has its press sent through XTEST and its release
# sent to the window that is gone; the X server then holds the key down and
# repeats it into the next window that opens.
xvfb_key() {
  [ -n "$XVFB_WINDOW" ] || fail "xvfb_wait_window first"
  xx xdotool windowfocus --sync "$XVFB_WINDOW" >/dev/null 2>&1 || fail "cannot give the window the focus"
  xx xdotool key --delay 20 "$@" >>"$E2E_DIR/xdotool.log" 2>&1 || fail "xdotool key $*: $(tail -n 1 "$E2E_DIR/xdotool.log")"
}

# A screenshot of the whole display: NAME.xwd, and NAME.png with ImageMagick,
# in the test folder (kept in MAWQITAR_SCREENSHOT_DIR when that is set).
# Prints the path of the picture made.
xvfb_screenshot() {
  local name=$1 dir=${MAWQITAR_SCREENSHOT_DIR:-$E2E_DIR}
  mkdir -p "$dir"
  xx xwd -root -silent >"$dir/$name.xwd" || fail "xwd failed"
  if command -v convert >/dev/null && convert "xwd:$dir/$name.xwd" "png:$dir/$name.png" 2>/dev/null; then
    echo "$dir/$name.png"
  else
    echo "$dir/$name.xwd"
  fi
}

# The colour of one pixel of the display as RRGGBB, read from an xwd dump of
# the root window (24 or 32 bits a pixel, true colour).
xvfb_pixel() {
  local x=$1 y=$2
  xx xwd -root -silent | perl -e '
    my ($x, $y) = @ARGV; local $/; my $d = <STDIN>;
    my @h = unpack("N25", $d);
    my ($size, $w, $hgt, $order, $bpp, $line, $ncol) = @h[0, 4, 5, 7, 11, 12, 19];
    my @masks = @h[14, 15, 16];
    die "xwd: $bpp bits a pixel\n" unless $bpp == 24 || $bpp == 32;
    die "xwd: ($x, $y) is off the display\n" if $x < 0 || $y < 0 || $x >= $w || $y >= $hgt;
    my $n = $bpp / 8;
    my @b = unpack("C$n", substr($d, $size + 12 * $ncol + $y * $line + $n * $x, $n));
    @b = reverse @b if $order == 0;  # least significant byte first
    my $v = 0; $v = $v * 256 + $_ for @b;
    my $rgb = "";
    for my $m (@masks) { my $s = 0; $s++ until ($m >> $s) & 1; $rgb .= sprintf("%02X", ($v & $m) >> $s); }
    print "$rgb\n";' "$x" "$y"
}

# The year graph of the default place (GREENWICH, 1994) has the circles of
# 1 January, the first sample, centred at column 20 + nint(559 / 12) = 67 and
# at the row of each time: 24 h at row 10, 0 h at row 439. The times come from
# the program's own day subcommand; a time known to the minute fixes the row
# to within one. `matches X Y RRGGBB` says whether the picture has that colour
# there, with the picture's origin at (ox, oy).
# Succeeds when some pixel of the rectangle (x0, y0)-(x1, y1) of the display
# has the colour RGB.
xvfb_any_pixel() {
  local x0=$1 y0=$2 x1=$3 y1=$4 want=$5
  xx xwd -root -silent | perl -e '
    my ($x0, $y0, $x1, $y1, $want) = @ARGV; local $/; my $d = <STDIN>;
    my @h = unpack("N25", $d);
    my ($size, $w, $hgt, $order, $bpp, $line, $ncol) = @h[0, 4, 5, 7, 11, 12, 19];
    my @masks = @h[14, 15, 16];
    die "xwd: $bpp bits a pixel\n" unless $bpp == 24 || $bpp == 32;
    my $n = $bpp / 8;
    for my $y ($y0 .. $y1) {
      next if $y < 0 || $y >= $hgt;
      for my $x ($x0 .. $x1) {
        next if $x < 0 || $x >= $w;
        my @b = unpack("C$n", substr($d, $size + 12 * $ncol + $y * $line + $n * $x, $n));
        @b = reverse @b if $order == 0;
        my $v = 0; $v = $v * 256 + $_ for @b;
        my $rgb = "";
        for my $m (@masks) { my $s = 0; $s++ until ($m >> $s) & 1; $rgb .= sprintf("%02X", ($v & $m) >> $s); }
        exit 0 if $rgb eq $want;
      }
    }
    exit 1;' "$x0" "$y0" "$x1" "$y1" "$want"
}

# Waits until the graph in the window is drawn whole: its key line, in white
# along the bottom strip, comes only after the last point. Keys typed before
# that are read by the drawing, which takes ESC alone.
xvfb_wait_graph_key_line() {
  local ox oy waited=0
  read -r ox oy <<<"$(xx xdotool getwindowgeometry --shell "$XVFB_WINDOW" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')"
  until xvfb_any_pixel $((ox + 1)) $((oy + 471)) $((ox + 200)) $((oy + 479)) FFFFFF; do
    sleep 0.2
    waited=$((waited + 1))
    [ "$waited" -lt 150 ] || fail "the graph's key line never appeared"
  done
}

expect_graph_circles() {
  local matches=$1 ox=$2 oy=$3 day curve name colour hhmm row found y
  day=$("$E2E_BINARY" day GREENWICH --date 1994-01-01 --format json --folder "$E2E_WORK" 2>/dev/null)
  for curve in "zawal FFFF55" "sunrise 55FFFF" "maghrib FF55FF"; do
    read -r name colour <<<"$curve"
    hhmm=$(echo "$day" | sed -n "s/.*\"$name\": \"\([0-9:]*\)\".*/\1/p" | head -n 1)
    [ -n "$hhmm" ] || fail "no $name time from the day subcommand"
    row=$(perl -e 'my ($h, $m) = split /:/, $ARGV[0]; printf "%d\n", 10 + int(429 * (24 - $h - $m / 60) / 24 + 0.5)' "$hhmm")
    found=""
    for y in $((row - 1)) "$row" $((row + 1)); do
      "$matches" $((ox + 67)) $((oy + y)) "$colour" && found=$y
    done
    [ -n "$found" ] || fail "no $name circle ($colour) at (67, $row) for $hhmm"
  done
}
