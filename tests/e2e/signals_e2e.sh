#!/usr/bin/env bash
# Every signal whose default action ends the program: the terminal comes back
# (its modes, the main screen) before the program dies of the signal, with the
# status that signal gives.
source "$(dirname "$0")/e2e_lib.sh" "$@"

cat > "$E2E_DIR/with_pid.sh" <<SCRIPT
echo \$\$ > '$E2E_DIR/pid'
cd '$E2E_WORK' && TERM=tmux-256color exec '$E2E_BINARY'
SCRIPT

e2e_keep_server

runs=0
for name in INT TERM HUP QUIT ABRT USR1 USR2 ALRM XCPU XFSZ VTALRM PROF TRAP SYS PWR STKFLT PIPE IO RTMIN RTMAX; do
  runs=$((runs + 1))
  E2E_TARGET="run$runs"
  rm -f "$E2E_DIR/exit_code" "$E2E_DIR/before" "$E2E_DIR/after" "$E2E_DIR/pid"
  tm new-session -d -s "$E2E_TARGET" -x 80 -y 25 \
    "stty -g > '$E2E_DIR/before'; bash '$E2E_DIR/with_pid.sh'; echo \$? > '$E2E_DIR/exit_code'; stty -g > '$E2E_DIR/after'; sleep 600"
  wait_for "M A I N   M E N U"
  [ "$(tm display-message -p -t "$E2E_TARGET" '#{alternate_on}')" = 1 ] || fail "SIG$name: the program is not on the alternate screen"
  number=$(kill -l "$name")
  kill -"$name" "$(cat "$E2E_DIR/pid")"
  code=$(wait_exit)
  [ "$code" = $((128 + number)) ] || fail "SIG$name: the program ended with $code, not $((128 + number))"
  until [ -s "$E2E_DIR/after" ]; do sleep 0.05; done
  cmp -s "$E2E_DIR/before" "$E2E_DIR/after" ||
    fail "SIG$name: terminal modes changed: $(cat "$E2E_DIR/before") -> $(cat "$E2E_DIR/after")"
  [ "$(tm display-message -p -t "$E2E_TARGET" '#{alternate_on}')" = 0 ] || fail "SIG$name: the alternate screen was left on"
  screen_text | grep -qF "M A I N   M E N U" && fail "SIG$name: the menu is still on the screen"
  tm kill-session -t "$E2E_TARGET"
done
echo "signals: ok"
