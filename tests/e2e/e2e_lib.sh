# Helpers for the end-to-end tests: the real binary in an 80 x 25 tmux pane,
# on a private tmux server, in a fresh working folder.
# Usage in a test: source "$(dirname "$0")/e2e_lib.sh" "$@"
set -euo pipefail

E2E_BINARY=$1
E2E_SOURCE=$2
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/mawqitar-e2e-XXXXXX")
E2E_WORK="$E2E_DIR/work"
E2E_SOCKET="$E2E_DIR/tmux.sock"
E2E_TARGET="mwq"
mkdir -p "$E2E_WORK"

tm() { tmux -f /dev/null -S "$E2E_SOCKET" "$@"; }

e2e_cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tm capture-pane -p -t "$E2E_TARGET" >&2 2>/dev/null || true
  exit 1
}

# Starts the program in the working folder; its exit code lands in a file.
e2e_start() {
  tm new-session -d -s "$E2E_TARGET" -x 80 -y 25 \
    "cd '$E2E_WORK' && TERM=tmux-256color '$E2E_BINARY'; echo \$? > '$E2E_DIR/exit_code'; sleep 600"
}

# For a test that starts and ends many sessions: a session that outlives
# them all. Killing the last session ends the tmux server, and a session
# asked for while it goes down is refused ("server exited unexpectedly").
e2e_keep_server() { tm new-session -d -s keeper -x 80 -y 25 "sleep 3600"; }

screen_text() { tm capture-pane -p -t "$E2E_TARGET"; }
screen_colours() { tm capture-pane -p -e -t "$E2E_TARGET"; }
screen_row() { screen_text | sed -n "${1}p"; }

# Waits until the screen shows the text (a fixed string), or fails.
wait_for() {
  local text=$1 timeout=${2:-20} waited=0
  until screen_text | grep -qF -- "$text"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((timeout * 10)) ] || fail "the screen never showed: $text"
  done
}

# Waits until the program has ended; prints its exit code.
wait_exit() {
  local timeout=${1:-30} waited=0
  until [ -s "$E2E_DIR/exit_code" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((timeout * 10)) ] || fail "the program did not end"
  done
  cat "$E2E_DIR/exit_code"
}

keys() { tm send-keys -t "$E2E_TARGET" "$@"; }

# Menu 1 from the main menu: the default city's day report of 20 June 2016,
# sent where the key answers (D: a file on disc, Enter: the screen only);
# leaves the report on the screen.
day_report_of_june_20_2016() {
  type_text "1"
  wait_for "Press ENTER to accept or type in new place"
  keys Enter
  wait_for "ENTER THE YEAR IN FULL (1900-2300):"
  type_text "2016"; keys Enter
  wait_for "ENTER THE MONTH (1-12):"
  type_text "6"; keys Enter
  wait_for "ENTER THE DATE (1-30):"
  type_text "20"; keys Enter
  wait_for "Printout (P),   Save to Disc (D)   or   Screen Only (ENTER) ?"
  if [ "$1" = Enter ]; then keys Enter; else type_text "$1"; fi
  wait_for "Press SPACE BAR to return to main menu..."
}
type_text() { tm send-keys -t "$E2E_TARGET" -l -- "$1"; }

expect_row() {
  local row=$1 expected=$2 actual
  actual=$(screen_row "$row")
  [ "$actual" = "$expected" ] || fail "row $row: expected [$expected] but saw [$actual]"
}

# The colours of one cell as "fg/bg" SGR numbers (39/49 for the defaults),
# read from the pane with its escape sequences: tmux sends only changes, so
# the state is tracked from the top of the pane.
cell_colours() {
  local row=$1 column=$2
  screen_colours | perl -CS -e '
    my ($row, $col) = @ARGV; my ($fg, $bg) = (39, 49); my $r = 0;
    while (my $line = <STDIN>) {
      $r++; chomp $line; my $c = 0;
      while ($line =~ /\G(?:\e\[([0-9;]*)m|(.))/gcs) {
        if (defined $1) {
          my @p = split /;/, ($1 eq "" ? "0" : $1);
          while (@p) {
            my $n = shift @p;
            if ($n == 0) { ($fg, $bg) = (39, 49) }
            elsif (($n >= 30 && $n <= 37) || ($n >= 90 && $n <= 97) || $n == 39) { $fg = $n }
            elsif (($n >= 40 && $n <= 47) || ($n >= 100 && $n <= 107) || $n == 49) { $bg = $n }
            elsif ($n == 38 || $n == 48) { my $k = shift @p; my $v = $k == 5 ? shift @p : join(",", splice(@p, 0, 3)); if ($n == 38) { $fg = "38:$v" } else { $bg = "48:$v" } }
          }
        } else {
          $c++;
          if ($r == $row && $c == $col) { print "$fg/$bg\n"; exit 0 }
        }
      }
      if ($r == $row) { print "$fg/$bg\n"; exit 0 }  # past the end of the text: blank
    }' "$row" "$column"
}

expect_colours() {
  local row=$1 column=$2 expected=$3 actual
  actual=$(cell_colours "$row" "$column")
  [ "$actual" = "$expected" ] || fail "cell ($column, $row): colours $actual, expected $expected"
}

# Waits until a cell shows the colours, or fails.
wait_colours() {
  local row=$1 column=$2 expected=$3 timeout=${4:-10} waited=0
  until [ "$(cell_colours "$row" "$column")" = "$expected" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((timeout * 10)) ] || fail "cell ($column, $row): colours $(cell_colours "$row" "$column"), expected $expected"
  done
}

# The main menu drawn in full again: its frame and every choice.
expect_whole_menu() {
  wait_for "M A I N   M E N U"
  wait_for "X. Exit to DOS"
  expect_row 3 "                ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"
  expect_row 13 "                ░    3. Graph of Prayer Times vs Date          ░"
  expect_row 21 "                ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"
}
