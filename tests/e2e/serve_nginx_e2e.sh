#!/usr/bin/env bash
# nginx in front of two copies of the server, with the shipped proxy settings:
# under wrk's load one copy is killed and started again and the other stopped
# with SIGTERM and started again, and not one request fails; nginx goes back
# to each copy once it is up.
source "$(dirname "$0")/serve_lib.sh" "$@"
source "$(dirname "$0")/nginx_lib.sh"

A_PID="" B_PID=""
nginx_cleanup() {
  nginx_stop
  local p
  for p in $A_PID $B_PID; do kill -KILL "$p" 2>/dev/null || true; done
  serve_cleanup
}
trap nginx_cleanup EXIT

# start_copy NAME PORT: a copy, its log its own.
start_copy() {
  SERVE_LOG="$E2E_DIR/$1.log" SERVE_LISTEN="127.0.0.1:$2" serve_start
  eval "${1}_PID=$SERVE_PID ${1}_PORT=$SERVE_PORT"
  SERVE_PID=""
}
# requests N of the day's route the copy has answered with 200.
day_count() {
  curl -s "http://127.0.0.1:$1/metrics" |
    sed -n 's|^mawqitar_http_requests_total{route="/v1/day",status="200"} \([0-9]*\)$|\1|p' | grep . || echo 0
}

start_copy A "$(free_port)"
start_copy B "$(free_port)"
nginx_start "$E2E_DIR/nginx" "$E2E_SOURCE" "$(free_port)" "$A_PORT" "$B_PORT" || serve_fail "nginx did not start"

query="/v1/day?town=Mecca&date=2027-01-10"
[ "$(get "$NGINX_URL$query")" = "$(get "http://127.0.0.1:$A_PORT$query")" ] ||
  serve_fail "nginx changed the answer"

wrk -t2 -c32 -d8s "$NGINX_URL$query" >"$E2E_DIR/wrk.out" 2>&1 &
wrk_pid=$!
sleep 1.5
kill -KILL "$A_PID"
wait "$A_PID" 2>/dev/null || true
sleep 0.5
start_copy A "$A_PORT"
sleep 1.5
kill -TERM "$B_PID"
wait "$B_PID" || serve_fail "copy B exited $? after SIGTERM"
start_copy B "$B_PORT"
wait "$wrk_pid" || serve_fail "wrk failed: $(cat "$E2E_DIR/wrk.out")"

out=$(cat "$E2E_DIR/wrk.out")
# wrk says these lines only when they count something.
! grep -qE 'Non-2xx|Socket errors' <<<"$out" || serve_fail "requests failed under the restarts: $out"
total=$(sed -n 's|^ *\([0-9]*\) requests in .*|\1|p' <<<"$out")
[ "${total:-0}" -ge 1000 ] || serve_fail "too little load to mean anything: $out"
grep -q 'upstream' "$E2E_DIR/nginx/error.log" ||
  serve_fail "nginx never found a copy gone, so nothing was tried again: $(cat "$E2E_DIR/nginx/error.log")"

# Both copies started again are back in nginx's turn.
for i in $(seq 200); do curl -s -o /dev/null "$NGINX_URL$query"; done
a=$(day_count "$A_PORT") b=$(day_count "$B_PORT")
[ "$a" -gt 0 ] && [ "$b" -gt 0 ] || serve_fail "a copy started again had no requests: A $a, B $b"
echo "wrk: $total requests, none failed; after the restarts A $a, B $b"
