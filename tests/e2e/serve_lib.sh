# Helpers for the server's end-to-end tests: the real `mawqitar serve` on a
# port the kernel picks (--listen 127.0.0.1:0), stopped by its pid.
# Usage: source "$(dirname "$0")/serve_lib.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh" "$@"

SERVE_PID=""
SERVE_LOG="$E2E_DIR/serve.log"

serve_cleanup() {
  if [ -n "$SERVE_PID" ] && kill -0 "$SERVE_PID" 2>/dev/null; then
    kill -KILL "$SERVE_PID" 2>/dev/null || true
  fi
  e2e_cleanup
}
trap serve_cleanup EXIT

serve_fail() {
  echo "FAIL: $*" >&2
  echo "--- server's standard error ---" >&2
  tail -n 30 "$SERVE_LOG" >&2 2>/dev/null || true
  exit 1
}

# Starts the server on the data of the source tree, on SERVE_LISTEN when set;
# sets SERVE_PID, SERVE_PORT, SERVE_URL.
serve_start() {
  # The log is there before the server opens it: the redirection is the
  # background job's, which may come after the first look at the log.
  : >"$SERVE_LOG"
  "$E2E_BINARY" serve --listen "${SERVE_LISTEN:-127.0.0.1:0}" --folder "$E2E_SOURCE/data" "$@" 2>"$SERVE_LOG" &
  SERVE_PID=$!
  local waited=0 port=""
  until [ -n "$port" ]; do
    port=$(sed -n 's|^mawqitar: serving on http://127\.0\.0\.1:\([0-9]*\)/$|\1|p' "$SERVE_LOG")
    kill -0 "$SERVE_PID" 2>/dev/null || serve_fail "the server ended at start"
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 400 ] || serve_fail "the server never said where it listens"
  done
  SERVE_PORT=$port
  SERVE_URL="http://127.0.0.1:$port"
  waited=0
  until [ "$(curl -s -o /dev/null -w '%{http_code}' "$SERVE_URL/healthz")" = 200 ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 400 ] || serve_fail "/healthz never answered 200"
  done
}

# SIGTERM, then the exit status within `timeout` seconds (fails past it).
serve_stop() {
  kill -TERM "$SERVE_PID"
  serve_wait "$@"
}

# The exit status of a server already sent its signal.
serve_wait() {
  local timeout=${1:-10} waited=0
  while kill -0 "$SERVE_PID" 2>/dev/null; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt $((timeout * 20)) ] || serve_fail "the server did not end within $timeout s of SIGTERM"
  done
  local status=0
  wait "$SERVE_PID" || status=$?
  SERVE_PID=""
  return "$status"
}

# The body of a GET; fails on any status but 200.
get() {
  local out="$E2E_DIR/get.body" code
  code=$(curl -s -o "$out" -w '%{http_code}' "$@") || serve_fail "curl $*: no answer"
  [ "$code" = 200 ] || serve_fail "curl $*: status $code: $(head -c 300 "$out")"
  cat "$out"
}

# The command line's bytes for the same question, on the same data.
cli() { "$E2E_BINARY" "$@" --folder "$E2E_SOURCE/data" -q; }

# A headless-browser check of the display page (a python script beside this
# one) against the started server; then each screenshot named must be a PNG
# it left in $MAWQITAR_SHOTS (a folder of the test's own when unset).
display_check() {
  local script=$1 what=$2 shots=${MAWQITAR_SHOTS:-$E2E_DIR} f
  shift 2
  mkdir -p "$shots"
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/$script" "$SERVE_URL" "$SERVE_PID" "$shots" || serve_fail "$what"
  for f in "$@"; do
    [ "$(head -c 4 "$shots/$f" | tail -c 3)" = PNG ] || fail "no screenshot $f"
  done
}
