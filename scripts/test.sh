#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain build, then the whole suite again under
# AddressSanitizer + UndefinedBehaviorSanitizer and under ThreadSanitizer (the two suites run
# side by side, each on half the cores), then a short run of each benchmark and fuzz target.
# It starts by checking that every C++ file is as .clang-format makes it (scripts/format-check.sh).
#
#   scripts/test.sh --quick [LABEL]   the edit-test loop: the plain build only, and only the
#                                     tests of LABEL (engine, foundation, playerdata, app, ...)
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
label=""
if [ "${1:-}" = "--quick" ]; then
  quick=1
  label="${2:-}"
elif [ $# -gt 0 ]; then
  echo "usage: scripts/test.sh [--quick [LABEL]]" >&2
  exit 2
fi

bash scripts/setup.sh
bash scripts/format-check.sh
jobs="$(nproc)"
half=$(( jobs > 1 ? jobs / 2 : 1 ))

bash scripts/build.sh build
(cd build && ctest -j "$jobs" --output-on-failure --timeout 300 ${label:+-L "$label"})
if [ "$quick" -eq 1 ]; then exit 0; fi

bash scripts/build.sh build-asan -DTRAVOR_ASAN=ON -DTRAVOR_BENCH=OFF
bash scripts/build.sh build-tsan -DTRAVOR_TSAN=ON -DTRAVOR_BENCH=OFF

# ThreadSanitizer's thread-leak and signal checks stay on; the only reports suppressed are those
# inside an outside library built without it (tests/tsan.supp).
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" \
  ctest -j "$half" --output-on-failure --timeout 900 >ctest.log 2>&1) &
asan=$!
(cd build-tsan && TSAN_OPTIONS="suppressions=$PWD/../tests/tsan.supp second_deadlock_stack=1" \
  ctest -j "$half" --output-on-failure --timeout 900 >ctest.log 2>&1) &
tsan=$!
failed=0
wait "$asan" || failed=1
wait "$tsan" || failed=1
for dir in build-asan build-tsan; do
  echo "== $dir"
  if grep -q "100% tests passed" "$dir/ctest.log"; then
    grep -E "tests passed|Total Test time" "$dir/ctest.log"
  else
    cat "$dir/ctest.log"
  fi
done
[ "$failed" -eq 0 ] || exit 1

bash scripts/bench-smoke.sh build
bash scripts/fuzz-smoke.sh
