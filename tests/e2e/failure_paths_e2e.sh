#!/usr/bin/env bash
# The ways the real program can end badly, each leaving the terminal as it
# found it: a folder where the atlas cannot be created (exit status 1), a
# fatal signal, and a terminal that cannot place the cursor.
source "$(dirname "$0")/e2e_lib.sh" "$@"

# Runs a shell command in a fresh pane that records the terminal modes before
# and after it, and its exit status.
# Each run gets a session of its own: ending the last session would stop the
# tmux server under the next one.
runs=0
run_in_pane() {
  runs=$((runs + 1))
  E2E_TARGET="run$runs"
  rm -f "$E2E_DIR/exit_code" "$E2E_DIR/before" "$E2E_DIR/after" "$E2E_DIR/pid"
  tm new-session -d -s "$E2E_TARGET" -x 80 -y 25 \
    "stty -g > '$E2E_DIR/before'; $1; echo \$? > '$E2E_DIR/exit_code'; stty -g > '$E2E_DIR/after'; sleep 600"
}

expect_modes_restored() {
  wait_exit >/dev/null
  [ -s "$E2E_DIR/after" ] || fail "no terminal modes recorded after the run"
  cmp -s "$E2E_DIR/before" "$E2E_DIR/after" ||
    fail "terminal modes changed: $(cat "$E2E_DIR/before") -> $(cat "$E2E_DIR/after")"
}

# 1. A working folder that is gone: even root cannot create the atlas there.
gone="$E2E_DIR/gone"
mkdir -p "$gone"
run_in_pane "cd '$gone' && rmdir '$gone' && TERM=tmux-256color '$E2E_BINARY'"
wait_for "M A I N   M E N U"
keys 1
wait_for "Unable to write data to disk, HALTING"
code=$(wait_exit)
[ "$code" = 1 ] || fail "HALTING exited with $code, not 1"
expect_modes_restored

# 2. A fatal signal: the terminal comes back before the program dies of it.
mkdir -p "$E2E_WORK"
cat > "$E2E_DIR/with_pid.sh" <<SCRIPT
echo \$\$ > '$E2E_DIR/pid'
cd '$E2E_WORK' && TERM=tmux-256color exec '$E2E_BINARY'
SCRIPT
run_in_pane "bash '$E2E_DIR/with_pid.sh'"
wait_for "M A I N   M E N U"
kill -SEGV "$(cat "$E2E_DIR/pid")"
code=$(wait_exit)
[ "$code" = $((128 + 11)) ] || fail "the program ended with $code after SIGSEGV, not 139"
expect_modes_restored

# 3. TERM=dumb cannot place the cursor: refused with the unknown-terminal message.
run_in_pane "cd '$E2E_WORK' && TERM=dumb '$E2E_BINARY' 2> '$E2E_DIR/stderr'"
code=$(wait_exit)
[ "$code" = 1 ] || fail "TERM=dumb exited with $code"
grep -qF 'cannot drive the terminal: its type "dumb" is unknown' "$E2E_DIR/stderr" ||
  fail "TERM=dumb: $(cat "$E2E_DIR/stderr")"
expect_modes_restored
echo "failure paths: ok"
