#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each briefly over its corpus.
# FUZZ_SECONDS sets the length of each run (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
targets=(tests/fuzz/*.cpp)
[ ${#targets[@]} -gt 0 ] || exit 0
CC=clang CXX=clang++ BUILD_TARGET=fuzzers bash scripts/build.sh build-fuzz -DTRAVOR_FUZZ=ON -DTRAVOR_BENCH=OFF
for src in "${targets[@]}"; do
  name="$(basename "$src" .cpp)"
  corpus="tests/fuzz/corpus/$name"
  work="$(mktemp -d)"
  echo "== fuzz $name"
  "./build-fuzz/tests/fuzz/$name" -max_total_time="${FUZZ_SECONDS:-10}" -print_final_stats=1 "$work" "$corpus" >"$work/log" 2>&1 \
    || { tail -n 40 "$work/log"; exit 1; }
  grep -E 'stat::number_of_executed_units' "$work/log" || true
  rm -rf "$work"
done
