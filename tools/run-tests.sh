#!/usr/bin/env bash
# Installs what is missing, builds Zindelo and runs every test: a plain build, a build under
# AddressSanitizer + UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer, and
# each fuzz target for 20 seconds (clang, libFuzzer; tools/fuzz.sh runs them longer).
# ZINDELO_CONFIGS picks configurations (default "tsan asan fuzz plain"); the plain run comes last
# so that its CTest summary closes the output.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash tools/install-deps.sh </dev/null
jobs=$(nproc)
configs=${ZINDELO_CONFIGS:-tsan asan fuzz plain}

# Tests that open a real window need an X server; start one when none is given.
run_ctest() {
  local dir=$1; shift
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@" </dev/null
  else
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@" </dev/null
  fi
}

for cfg in $configs; do
  dir=build/$cfg
  if [ "$cfg" = fuzz ]; then
    # A short run over the committed seeds; a crash fails the test command.
    echo "=== fuzz build and short runs"
    rm -rf "$dir/short-run"
    ZINDELO_FUZZ_OUT=$dir/short-run bash tools/fuzz.sh 20 </dev/null
    continue
  fi
  case $cfg in
    plain) flags=() ;;
    asan)  flags=(-DZINDELO_SANITIZE=address) ;;
    tsan)  flags=(-DZINDELO_SANITIZE=thread) ;;
    *) echo "unknown configuration: $cfg" >&2; exit 2 ;;
  esac
  echo "=== $cfg build"
  cmake -S . -B "$dir" -DZINDELO_WERROR=ON "${flags[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs"
  echo "=== $cfg tests"
  case $cfg in
    tsan)
      # ThreadSanitizer cannot map its shadow memory with full address-space randomisation.
      export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
      if setarch "$(uname -m)" -R true 2>/dev/null; then
        setarch "$(uname -m)" -R bash -c "$(declare -f run_ctest); jobs=$jobs; run_ctest $dir -L threaded"
      else
        run_ctest "$dir" -L threaded
      fi ;;
    asan)
      export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
      export LSAN_OPTIONS="suppressions=$root/tools/sanitizers/lsan.supp:print_suppressions=0"
      run_ctest "$dir" ;;
    *) run_ctest "$dir" ;;
  esac
done
