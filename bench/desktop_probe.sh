#!/usr/bin/env bash
# Measures the staged program on a private X server without a window manager: start-up time to
# the first main-menu frame (median of several starts), CPU of the whole process on the idle main
# menu and during an untouched game, resident memory and threads. One figure per line.
#   bash bench/desktop_probe.sh [build dir, default build/plain] [desktop_probe options]
# Options: --starts N (5), --seconds S per CPU measure (10), --dump DIR (the screens waited for,
# as PPM pictures). Needs Xvfb and xdotool (tools/packages.txt).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/plain}
[ $# -gt 0 ] && shift
probe=$build/bench/desktop_probe
if [ ! -x "$probe" ]; then
  echo "desktop_probe is not built: cmake --build $build --target desktop_probe zindelo" >&2
  exit 1
fi

# Xvfb picks a free display itself and writes its number to the descriptor given.
ready=$(mktemp)
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$ready" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$ready"' EXIT
for _ in $(seq 100); do
  [ -s "$ready" ] && break
  sleep 0.1
done
if [ ! -s "$ready" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi
DISPLAY=:$(head -n1 "$ready") "$probe" --stage "$build/stage" "$@"
