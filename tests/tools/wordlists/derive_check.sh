#!/usr/bin/env bash
# The committed word lists and readings are what tools/wordlists/derive.js writes from the
# packages that tools/wordlists/package-lock.json pins (installed with npm ci, which checks
# their integrity hashes), and every phrase holds its key (phrase_check.js).
#   derive_check.sh <source folder> <work folder>
set -euo pipefail
src=$1
work=$2
mkdir -p "$work"
if ! cmp -s "$src/tools/wordlists/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
  cp "$src/tools/wordlists/package.json" "$src/tools/wordlists/package-lock.json" "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/wordlists" "$out/dictionary"
node "$src/tools/wordlists/derive.js" "$work/node_modules" "$out" > /dev/null
status=0
for f in "$src"/assets/wordlists/*.txt "$src/assets/dictionary/readings.txt" "$src/assets/dictionary/word_readings.txt"; do
  rel=${f#"$src/assets/"}
  if ! cmp -s "$f" "$out/$rel"; then
    echo "assets/$rel differs from what tools/wordlists/derive.js writes:"
    diff "$f" "$out/$rel" | head -20 || true
    status=1
  fi
done
for f in "$out"/wordlists/*.txt; do
  [ -e "$src/assets/wordlists/$(basename "$f")" ] || { echo "derive.js writes wordlists/$(basename "$f"), which is not committed"; status=1; }
done
node "$(dirname "$0")/phrase_check.js" "$work/node_modules" "$src/assets" || status=1
exit $status
