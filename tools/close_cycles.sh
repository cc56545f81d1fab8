#!/usr/bin/env bash
# Starts the staged program and closes it 200 times (by default) on an X server of its own, and
# prints how the cycles ended (ended with 0, lost, no window) and the times. Not part of the test
# command. Arguments go to the cycle program: --cycles N, --delay-ms MS (close that long after
# the window is mapped instead of at once), --parallel P. ZINDELO_BUILD picks the build folder
# (default build/plain).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZINDELO_BUILD:-$root/build/plain}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target close_cycles zindelo >/dev/null
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
# The program's output of the last cycle goes to zindelo_e2e.log in the build folder.
(cd "$build" && "$build/tools/close_cycles/close_cycles" "$@") || status=$?
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
