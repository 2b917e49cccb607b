#!/usr/bin/env bash
# The server under wrk (Debian's), each figure beside its peer in the same run:
#  - /v1/day for a named town at 256 connections: requests a second and p99,
#    against a small Node.js `http` server over npm adhan answering the same
#    route (written here; adhan installed into a temp folder for it), and
#    against nginx serving a static file of the same size;
#  - the server's peak memory (VmHWM) after that load;
#  - /v1/year's server time, from the server's own /metrics;
#  - two copies behind nginx against one, each copy pinned to two cores.
# Run on a Release build:  bench/serve_bench.sh build/release/mawqitar [seconds]
set -euo pipefail
binary=$(realpath "${1:?the mawqitar binary}")
seconds=${2:-10}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
for tool in wrk node npm nginx taskset; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || { echo "$tool is missing: script/bootstrap --tests" >&2; exit 1; }
done
source "$source_dir/tests/e2e/nginx_lib.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/mawqitar-bench-XXXXXX")
pids=() nginx_pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  # nginx's master stops its workers on SIGQUIT; killed, it would leave them.
  for p in "${nginx_pids[@]}"; do kill -QUIT "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
day="/v1/day?town=Mecca&date=2027-01-10"

wait_for() {
  local url=$1 waited=0
  until [ "$(curl -s -o /dev/null -w '%{http_code}' "$url")" = 200 ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 400 ] || { echo "$url never answered" >&2; exit 1; }
  done
}

# serve NAME [taskset prefix...]: a copy on a port of its own; sets PORT, PID.
serve() {
  local name=$1
  shift
  : >"$work/$name.log"  # there before the server's shell opens it
  "$@" "$binary" serve --listen 127.0.0.1:0 --folder "$source_dir/data" 2>"$work/$name.log" &
  PID=$!
  pids+=("$PID")
  PORT=""
  until [ -n "$PORT" ]; do
    sleep 0.05
    PORT=$(sed -n 's|^mawqitar: serving on http://127\.0\.0\.1:\([0-9]*\)/$|\1|p' "$work/$name.log")
  done
  wait_for "http://127.0.0.1:$PORT/healthz"
}

# load URL [-s SCRIPT] CONNECTIONS [taskset prefix...]: "requests/s p99 errors" of wrk.
load() {
  local url=$1 script=() connections out
  shift
  if [ "$1" = -s ]; then
    script=(-s "$2")
    shift 2
  fi
  connections=$1
  shift
  out=$("$@" wrk -t"$((connections < 4 ? connections : 4))" -c"$connections" -d"${seconds}s" --latency "${script[@]}" "$url")
  local rps p99 errors
  rps=$(sed -n 's|^Requests/sec: *\([0-9.]*\)|\1|p' <<<"$out")
  # wrk ends a figure in seconds ("1.14s ") with a blank.
  p99=$(sed -n 's|^ *99% *\([0-9.]*[mun]*s\) *$|\1|p' <<<"$out")
  errors=$(grep -E 'Non-2xx|Socket errors' <<<"$out" | tr '\n' ' ' || true)
  echo "$rps $p99 ${errors:-none}"
}

# The CPU time the processes have used, in clock ticks (utime + stime, all
# threads): a figure the other work on the machine moves less than rates.
ticks() {
  local total=0 p
  for p in "$@"; do total=$((total + $(awk '{print $14 + $15}' "/proc/$p/stat"))); done
  echo "$total"
}
# cpu_load "PIDS" URL CONNECTIONS: load's figures, then the CPU time the
# processes took for each request.
cpu_load() {
  local pids=$1 before after out
  shift
  # shellcheck disable=SC2086 # a list of pids
  before=$(ticks $pids)
  out=$(load "$@")
  # shellcheck disable=SC2086
  after=$(ticks $pids)
  awk -v o="$out" -v b="$before" -v a="$after" -v s="$seconds" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { split(o, f, " "); printf "%s, %.1f us of CPU a request\n", o, (a - b) / hz * 1e6 / (f[1] * s) }'
}

cpu=$(sed -n 's|^model name[[:space:]]*: ||p' /proc/cpuinfo | head -1)
echo "machine: nproc $(nproc), $cpu"

# The peer: a Node.js http server over adhan, the same route for the towns it knows.
mkdir -p "$work/peer"
npm install --prefix "$work/peer" --no-audit --no-fund --silent adhan@4.4.6 >/dev/null
cat >"$work/peer/server.js" <<'JS'
const http = require('http');
const adhan = require('adhan');
// Its own small gazetteer: adhan takes coordinates only.
const towns = { mecca: { name: 'Mecca', latitude: 21.42664, longitude: 39.82563, zone: 'Asia/Riyadh' } };
const clock = {};
function hhmm(zone, instant) {
  clock[zone] ??= new Intl.DateTimeFormat('en-GB', { timeZone: zone, hour: '2-digit', minute: '2-digit', hourCycle: 'h23' });
  return clock[zone].format(instant);
}
function answer(res, status, body) {
  res.writeHead(status, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*' });
  res.end(JSON.stringify(body, null, 2) + '\n');
}
http.createServer((req, res) => {
  const url = new URL(req.url, 'http://peer');
  if (url.pathname !== '/v1/day') return answer(res, 404, { title: 'no such route' });
  const town = towns[(url.searchParams.get('town') || '').toLowerCase()];
  if (!town) return answer(res, 404, { title: 'unknown town' });
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(url.searchParams.get('date') || '');
  if (!m) return answer(res, 400, { title: 'date: YYYY-MM-DD' });
  const params = adhan.CalculationMethod.Other();
  params.fajrAngle = 18;
  params.ishaAngle = 18;
  const times = new adhan.PrayerTimes(new adhan.Coordinates(town.latitude, town.longitude),
                                      new Date(+m[1], +m[2] - 1, +m[3]), params);
  const day = { date: m[0] };
  for (const p of ['fajr', 'sunrise', 'dhuhr', 'asr', 'maghrib', 'isha']) {
    day[p] = hhmm(town.zone, times[p]);
    day[p + '_at'] = times[p].toISOString();
  }
  answer(res, 200, { place: town, settings: { fajr_angle: 18, isha_angle: 18 }, days: [day] });
}).listen(+process.argv[2], '127.0.0.1');
JS
peer_port=$(free_port)
node "$work/peer/server.js" "$peer_port" &
pids+=($!)
wait_for "http://127.0.0.1:$peer_port$day"

serve main
main_pid=$PID main_port=$PORT
mkdir -p "$work/static/root"
curl -s -o "$work/static/root/day.json" "http://127.0.0.1:$main_port$day"
size=$(stat -c %s "$work/static/root/day.json")
threads=$(ls "/proc/$main_pid/task" | wc -l)
static_port=$(free_port)
NGINX_WORKERS=8 nginx_run "$work/static" "$static_port" \
  "server { listen 127.0.0.1:$static_port; keepalive_requests 1000000; root $work/static/root; }" /day.json
nginx_pids+=("$NGINX_PID")

echo
echo "/v1/day for Mecca, $size bytes, 256 connections, wrk -t4 for ${seconds} s: requests/s, p99, failures"
echo "  mawqitar serve ($((threads - 2)) workers):  $(cpu_load "$main_pid" "http://127.0.0.1:$main_port$day" 256)"
# The same route with a date of its own each request (the days of 1900 to
# 2300 in turn): no kept answer, every one made anew.
cat >"$work/days.lua" <<'LUA'
local n = 0
request = function()
  n = n + 1
  return wrk.format("GET", "/v1/day?town=Mecca&date=" .. os.date("!%Y-%m-%d", -2208988800 + (n % 146097) * 86400))
end
LUA
echo "  Node.js http + adhan:      $(load "http://127.0.0.1:$peer_port$day" 256)"
echo "  nginx, static file:        $(cpu_load "$NGINX_PID $(pgrep -P "$NGINX_PID" | tr '\n' ' ')" "http://127.0.0.1:$static_port/day.json" 256)"
echo "  mawqitar serve VmHWM after the load: $(sed -n 's|^VmHWM:[[:space:]]*||p' "/proc/$main_pid/status")"
echo "  mawqitar serve, each request another date: $(cpu_load "$main_pid" "http://127.0.0.1:$main_port" -s "$work/days.lua" 256)"
echo "  mawqitar serve VmHWM after that too (its kept answers full): $(sed -n 's|^VmHWM:[[:space:]]*||p' "/proc/$main_pid/status")"

# Server time, from the request's last byte to its answer: the /metrics sum
# and count before and after one connection asks for years. Each request
# asks for a year not asked just before (1900 to 2300 in turn), so every
# answer is made anew rather than found among the kept ones (a year's JSON
# is too large to be kept anyway).
cat >"$work/years.lua" <<'LUA'
local n = 0
request = function()
  n = n + 1
  return wrk.format("GET", "/v1/year?town=Mecca&year=" .. (1900 + n % 401))
end
LUA
metric() { curl -s "http://127.0.0.1:$main_port/metrics" | sed -n "s|^mawqitar_http_request_duration_seconds_$1 ||p"; }
year_time() {
  local what=$1 sum0 count0 fast0 run sum1 count1 fast1
  shift
  sum0=$(metric sum) count0=$(metric count) fast0=$(metric 'bucket{le="0.001"}')
  run=$(load "$@" 1)
  sum1=$(metric sum) count1=$(metric count) fast1=$(metric 'bucket{le="0.001"}')
  awk -v s="$sum1" -v s0="$sum0" -v c="$count1" -v c0="$count0" -v f="$fast1" -v f0="$fast0" -v r="$run" -v w="$what" \
    'BEGIN { n = c - c0 - 1; printf "  %s: %d requests, server time %.0f us mean, %.1f %% within 1 ms; wrk: %s\n", w, n, (s - s0) / n * 1e6, 100 * (f - f0 - 1) / n, r }'
}
echo
echo "/v1/year for Mecca (2,190 times), one connection:"
year_time "each year made anew" "http://127.0.0.1:$main_port" -s "$work/years.lua"
kill -TERM "$main_pid"
kill -QUIT "$NGINX_PID"

# Scale out: copies on cores 0-1 and 2-3, nginx on 4-9, wrk on 10-13.
serve one taskset -c 0-1
one=$PORT
serve two taskset -c 2-3
two=$PORT
NGINX_PREFIX="taskset -c 4-9" NGINX_WORKERS=6 nginx_start "$work/proxy1" "$source_dir" "$(free_port)" "$one"
nginx_pids+=("$NGINX_PID")
echo
echo "behind nginx (the shipped config), each copy on two cores, 256 connections:"
echo "  one copy:   $(load "$NGINX_URL$day" 256 taskset -c 10-13)"
kill -QUIT "$NGINX_PID"
wait "$NGINX_PID" || true
NGINX_PREFIX="taskset -c 4-9" NGINX_WORKERS=6 nginx_start "$work/proxy2" "$source_dir" "$(free_port)" "$one" "$two"
nginx_pids+=("$NGINX_PID")
echo "  two copies: $(load "$NGINX_URL$day" 256 taskset -c 10-13)"
