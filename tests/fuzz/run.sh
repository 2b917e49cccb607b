#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz, fuzzes each for
# FUZZ_SECONDS (default 20; the targets run side by side) on a copy of its
# seed corpus, then replays every input under tests/fuzz/crashes/<target>/.
# Exits non-zero on any crash, leak, timeout or failed check. New crashing
# inputs are kept in build/fuzz/artifacts/<target>/: copy them into
# tests/fuzz/crashes/<target>/ once they are understood.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

targets=(atlas_fuzz settings_fuzz key_decoder_fuzz magnetic_model_fuzz coastline_fuzz coast_binary_fuzz gazetteer_fuzz zone_file_fuzz gazetteer_patch_fuzz query_fuzz catalog_fuzz)
seconds=${FUZZ_SECONDS:-20}
case "$seconds" in
  '' | *[!0-9]*)
    echo "fuzz: FUZZ_SECONDS must be a whole number of seconds, not '$seconds'" >&2
    exit 2
    ;;
esac

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: skipped: clang not installed"
  exit 0
fi

build=build/fuzz
mkdir -p "$build"
log=$build/build.log
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
# A build folder made by another compiler or generator is made again.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
if ! {
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
    "-DCMAKE_CXX_FLAGS=-O1 -g" -DMAWQITAR_FUZZ=ON -DMAWQITAR_TESTS=OFF -DMAWQITAR_SANITIZE=OFF &&
    cmake --build "$build" --target fuzz_targets -j "$(nproc)"
} >"$log" 2>&1; then
  cat "$log" >&2
  echo "fuzz: FAILED to build the fuzz targets" >&2
  exit 1
fi

# Memory-backed when there is one: the atlas target syncs the file it saves.
tmp=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then tmp=/dev/shm; fi
work=$(mktemp -d "$tmp/mawqitar-fuzz-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The targets make their private folders in here, so a crash leaves nothing behind.
export TMPDIR=$work
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

fuzz_one() {
  local target=$1
  local corpus=$work/$target/corpus
  local artifacts=$root/$build/artifacts/$target/
  mkdir -p "$corpus" "$artifacts"
  cp -R "tests/fuzz/corpus/$target/." "$corpus/"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" \
    >"$work/$target/fuzz.log" 2>&1
}

pids=()
# Interrupted: the fuzzers started here stop too.
trap 'kill "${pids[@]}" 2>/dev/null; exit 130' INT TERM
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  pids+=($!)
done

failed=0
summaries=()
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  status=ok
  if ! wait "${pids[$i]}"; then
    status=FAILED
    failed=1
    echo "fuzz: $target failed; its report:" >&2
    { grep -v '^#[0-9]' "$work/$target/fuzz.log" || true; } | tail -n 60 >&2
    echo "fuzz: the input is in $build/artifacts/$target/" >&2
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/fuzz.log" | tail -n 1)
  cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' "$work/$target/fuzz.log" | tail -n 1)
  seeds=$(find "tests/fuzz/corpus/$target" -type f | wc -l)
  grown=$(find "$work/$target/corpus" -type f | wc -l)

  crashes=()
  if [ -d "tests/fuzz/crashes/$target" ]; then
    while IFS= read -r -d '' f; do crashes+=("$f"); done < <(find "tests/fuzz/crashes/$target" -type f -print0 | sort -z)
  fi
  replay=none
  if [ ${#crashes[@]} -gt 0 ]; then
    # One run per input, so every one that still fails is named.
    bad=0
    for f in "${crashes[@]}"; do
      if ! "$build/tests/fuzz/$target" -timeout=10 -rss_limit_mb=2048 "$f" >"$work/$target/replay.log" 2>&1; then
        bad=$((bad + 1))
        echo "fuzz: $target fails again on $f:" >&2
        tail -n 40 "$work/$target/replay.log" >&2
      fi
    done
    if [ "$bad" -eq 0 ]; then
      replay="${#crashes[@]} pass"
    else
      replay="$bad of ${#crashes[@]} FAIL"
      status=FAILED
      failed=1
    fi
  fi
  summaries+=("fuzz: $target: $status, ${seconds} s, ${runs:-?} runs, coverage ${cov:-?}, corpus $seeds -> $grown inputs, recorded crashes: $replay")
done

printf '%s\n' "${summaries[@]}"
exit "$failed"
