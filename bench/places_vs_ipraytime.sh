#!/usr/bin/env bash
# Every town of the world gazetteer for one day: `mawqitar day --places` in
# one process beside Debian's ipraytime (package itools) run once per town,
# as a script without --places must. ipraytime runs for a sample of the
# towns (SAMPLE, default 2000) and its time is scaled to all of them.
# Run on a Release build, pinned to one core:
#   bench/places_vs_ipraytime.sh build/release [SAMPLE] [CORE]
set -euo pipefail
build=${1:?the Release build folder}
sample=${2:-2000}
core=${3:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
command -v ipraytime >/dev/null || { echo "ipraytime is missing: apt-get install itools" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$root/data/gazetteer.mwg" "$work/gazetteer.mwg"
"$build/bench/mawqitar_gazetteer_towns" "$root/data/gazetteer.mwg" >"$work/positions.txt"
# A name with a comma of its own cannot be a line's town with qualifiers.
"$build/bench/mawqitar_gazetteer_towns" "$root/data/gazetteer.mwg" --names | awk -F', ' 'NF <= 3' >"$work/names.txt"
towns=$(wc -l <"$work/positions.txt")
pin() { taskset -c "$core" "$@"; }
ms() { echo $((($2 - $1) / 1000000)); }

places_run() {
  local start end
  start=$(date +%s%N)
  pin "$build/mawqitar" day --places "$1" --date 2026-06-21 --folder "$work" -q >"$work/out.csv" || true
  end=$(date +%s%N)
  ms "$start" "$end"
}
ipraytime_run() {
  local start end
  head -n "$sample" "$work/positions.txt" | tr ',' ' ' >"$work/sample.txt"
  start=$(date +%s%N)
  while read -r lat lon _; do
    pin ipraytime --latitude "$lat" --longitude "$lon" --utcdiff 0 --date 20260621 >/dev/null 2>&1
  done <"$work/sample.txt"
  end=$(date +%s%N)
  echo $((($(ms "$start" "$end")) * towns / sample))
}

# Three rounds in turn; the medians.
p=() n=() i=()
for round in 1 2 3; do
  p+=("$(places_run "$work/positions.txt")")
  n+=("$(places_run "$work/names.txt")")
  i+=("$(ipraytime_run)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
echo "towns: $towns (names: $(wc -l <"$work/names.txt"))"
echo "mawqitar day --places, LAT,LON,ZONE lines: $(median "${p[@]}") ms"
echo "mawqitar day --places, NAME, REGION, CC lines: $(median "${n[@]}") ms"
echo "ipraytime once per town ($sample run, scaled): $(median "${i[@]}") ms"
