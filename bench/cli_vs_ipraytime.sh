#!/usr/bin/env bash
# A year of prayer times for one town as a whole process: `mawqitar year
# --format csv` beside Debian's ipraytime (package itools) printing its own
# year. Run on a Release build:
#   bench/cli_vs_ipraytime.sh build/release/mawqitar [runs]
set -euo pipefail
binary=${1:?the mawqitar binary}
runs=${2:-50}
command -v ipraytime >/dev/null || { echo "ipraytime is missing: apt-get install itools" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Greenwich, 2026, no summer time in either.
mawqitar_run() { "$binary" year --lat 51:32N --lon 0 --ref 0 --height 110 --year 2026 --format csv --folder "$work" >/dev/null 2>&1; }
ipraytime_run() { HOME="$work" ipraytime --latitude 51.5333 --longitude 0 --utcdiff 0 --year 2026 >/dev/null 2>&1; }

time_runs() {
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$1"; done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

mawqitar_run || { echo "mawqitar failed" >&2; exit 1; }
echo "mawqitar year --format csv: $(time_runs mawqitar_run) us per process ($runs runs)"
echo "ipraytime year:             $(time_runs ipraytime_run) us per process ($runs runs)"
