#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain build, then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then a short
# run of each benchmark and fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

bash scripts/build.sh build
(cd build && ctest -j "$jobs" --output-on-failure --timeout 300)

bash scripts/build.sh build-asan -DTRAVOR_ASAN=ON -DTRAVOR_BENCH=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" \
  ctest -j "$jobs" --output-on-failure --timeout 600)

bash scripts/bench-smoke.sh build
bash scripts/fuzz-smoke.sh
