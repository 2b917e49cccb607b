#!/usr/bin/env bash
# The real server against bad clients: malformed requests get their status
# and a problem document, a half request its 408 while others are answered,
# thousands of idle connections leave it answering, and SIGTERM finishes the
# answers in flight and exits 0 within 5 s.
source "$(dirname "$0")/serve_lib.sh" "$@"
here=$(dirname "$0")
# As many descriptors as allowed: the server and the idle clients each hold one a connection.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true

serve_start
raw() { /usr/bin/python3 "$here/raw_http.py" "$@" || serve_fail "raw_http.py $*"; }
raw malformed "$SERVE_PORT"
raw slow "$SERVE_PORT" &
slow=$!
raw idle "$SERVE_PORT" 10000
wait "$slow" || serve_fail "the slow clients"
kill -0 "$SERVE_PID" || serve_fail "the server ended"
serve_stop 10 || serve_fail "exit status $? after SIGTERM"

# SIGTERM while answers are being written: finished whole, exit 0, within 5 s.
serve_start
started=$(date +%s%N)
raw stop "$SERVE_PORT" "$SERVE_PID"
serve_wait 6 || serve_fail "exit status $? after SIGTERM with answers in flight"
elapsed=$((($(date +%s%N) - started) / 1000000))
[ "$elapsed" -lt 5500 ] || serve_fail "stopping took $elapsed ms"

# A client that stops reading cannot hold the server past 5 s.
serve_start
/usr/bin/python3 - "$SERVE_PORT" <<'PY' &
import socket, sys, time
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
s.connect(("127.0.0.1", int(sys.argv[1])))
s.sendall(b"GET /v1/calendar.ics?town=London HTTP/1.1\r\nHost: t\r\n\r\n")
time.sleep(12)
PY
stuck=$!
sleep 1
started=$(date +%s%N)
serve_stop 8 || serve_fail "exit status $? with a client that never reads"
elapsed=$((($(date +%s%N) - started) / 1000000))
[ "$elapsed" -lt 6000 ] || serve_fail "a client that never reads held the server for $elapsed ms"
kill "$stuck" 2>/dev/null || true
