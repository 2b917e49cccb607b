#!/usr/bin/env bash
# Out of file descriptors, the server cannot take the connections waiting:
# it waits a moment between tries rather than spinning, and answers again once
# descriptors are free.
source "$(dirname "$0")/serve_lib.sh" "$@"

serve_start
cpu_ticks() { sed 's/^.*) //' "/proc/$SERVE_PID/stat" | awk '{ print $12 + $13 }'; }
open=$(ls "/proc/$SERVE_PID/fd" | wc -l)
prlimit --pid "$SERVE_PID" --nofile=$((open + 8)):$((open + 8)) || serve_fail "prlimit"

# 64 connections held open: a few are taken, the rest wait in the kernel's queues.
/usr/bin/python3 - "$SERVE_PORT" "$E2E_DIR/release" <<'PY' &
import os, socket, sys, time
held = [socket.create_connection(("127.0.0.1", int(sys.argv[1]))) for _ in range(64)]
while not os.path.exists(sys.argv[2]):
    time.sleep(0.05)
PY
clients=$!
sleep 1
before=$(cpu_ticks)
sleep 2
used=$(($(cpu_ticks) - before))
# Ticks are hundredths of a second: at most 0.2 s of CPU in 2 s refused.
[ "$used" -le 20 ] || serve_fail "the server used $used/100 s of CPU in 2 s while out of descriptors"
kill -0 "$SERVE_PID" || serve_fail "the server ended out of descriptors"

touch "$E2E_DIR/release"
wait "$clients"
waited=0
until [ "$(curl -s -m 2 -o /dev/null -w '%{http_code}' "$SERVE_URL/healthz")" = 200 ]; do
  waited=$((waited + 1))
  [ "$waited" -lt 10 ] || serve_fail "no answer once descriptors were free"
done
serve_stop 10 || serve_fail "exit status $? after SIGTERM"
