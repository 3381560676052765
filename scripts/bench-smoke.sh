#!/usr/bin/env bash
# Runs every benchmark once, briefly: CI only checks that they run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shopt -s nullglob
for src in bench/*.cpp; do
  name="$(basename "$src" .cpp)"
  echo "== benchmark $name"
  "./$dir/bench/$name" --benchmark_min_time=0.01 >"$dir/bench-$name.txt" 2>&1 || { cat "$dir/bench-$name.txt"; exit 1; }
  tail -n 5 "$dir/bench-$name.txt"
done
