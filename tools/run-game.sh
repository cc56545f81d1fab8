#!/usr/bin/env bash
# Installs what is missing, builds Zindelo and starts the game from its staged program folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash tools/install-deps.sh </dev/null
cmake -S . -B build/plain >/dev/null
cmake --build build/plain -j"$(nproc)"
game=build/plain/stage/zindelo
if [ -x "$game" ]; then
  exec "$game" "$@"
fi
echo "The game program is not built yet. What is there so far:"
find build/plain -maxdepth 3 -type f -perm -u+x \( -name '*_tests' -o -name '*_bench' -o -name 'resbuilder' \) | sort
