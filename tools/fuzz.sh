#!/usr/bin/env bash
# Builds the fuzz configuration (build/fuzz: clang, libFuzzer, ASan + UBSan) and runs the fuzz
# targets of tests/fuzz, several at a time, each for the given number of seconds.
#
#   bash tools/fuzz.sh [seconds per target (default 600)] [target ...]
#
# Each target starts from its committed seeds (tests/fuzz/corpus/<target>/) and the corpus of the
# last run in the same results folder. Results go to $ZINDELO_FUZZ_OUT (default build/fuzz-runs/
# <date-time>): per target its growing corpus, its log and the inputs that crashed it (crash-*,
# leak-*, timeout-*, oom-*). A crash input is reproduced with build/fuzz/tests/fuzz/<target>_fuzzer
# <file>. ZINDELO_FUZZ_JOBS targets run at once (default: the number of processors, at most the
# number of targets); ZINDELO_FUZZ_BUILD names another build folder. The exit status is 1 when
# any target crashed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

seconds=${1:-600}
shift || true
build=${ZINDELO_FUZZ_BUILD:-build/fuzz}
out=${ZINDELO_FUZZ_OUT:-build/fuzz-runs/$(date -u +%Y%m%d-%H%M%S)}

CC=clang CXX=clang++ cmake -S . -B "$build" -DZINDELO_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target zindelo_fuzzers

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(find tests/fuzz/corpus -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi
jobs=${ZINDELO_FUZZ_JOBS:-$(nproc)}
[ "$jobs" -gt ${#targets[@]} ] && jobs=${#targets[@]}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The scratch files of the targets go to memory where there is some, in a folder of this run
# that goes with it: libFuzzer ends a target without running its exit handlers.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then
  scratch=$(mktemp -d /dev/shm/zindelo-fuzz-run.XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
  export TMPDIR=$scratch
fi
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=64:malloc_context_size=12${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

run_one() {
  local target=$1 dir=$out/$1
  mkdir -p "$dir/corpus" "$dir/crashes"
  local status=0
  "$root/$build/tests/fuzz/${target}_fuzzer" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=30 \
    -print_final_stats=1 -artifact_prefix="$dir/crashes/" "$dir/corpus" "$root/tests/fuzz/corpus/$target" \
    >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

echo "Fuzzing ${#targets[@]} targets for ${seconds} s each, $jobs at a time; results in $out"
running=0
for target in "${targets[@]}"; do
  if [ ! -x "$build/tests/fuzz/${target}_fuzzer" ]; then
    echo "no fuzz target $target" >&2
    exit 2
  fi
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

# One line per target: executions, coverage (edges and features), corpus size, crashes.
failed=0
printf '%-16s %12s %8s %8s %8s %8s %s\n' target executions exec/s cov ft corpus crashes
for target in "${targets[@]}"; do
  dir=$out/$target
  log=$dir/log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | grep -o 'cov: [0-9]* ft: [0-9]*' | tail -1)
  cov=$(echo "$last" | awk '{print $2}')
  ft=$(echo "$last" | awk '{print $4}')
  corpus=$(find "$dir/corpus" -type f | wc -l)
  crashes=$(find "$dir/crashes" -type f | wc -l)
  printf '%-16s %12s %8s %8s %8s %8s %s\n' "$target" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "$crashes"
  if [ "$(cat "$dir/status")" != 0 ] || [ "$crashes" -gt 0 ]; then
    failed=1
    echo "  $target failed (exit $(cat "$dir/status")); see $log" >&2
    grep -m1 -E 'ERROR|fuzz target:|runtime error' "$log" | sed 's/^/  /' >&2 || true
    find "$dir/crashes" -type f | sed 's/^/  input: /' >&2
  fi
done
exit "$failed"
