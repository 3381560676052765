#!/usr/bin/env bash
# Fails when a C++ file differs from what the root .clang-format makes of it.
#   scripts/format-check.sh --fix   rewrites the files instead
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -d .git ] || git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print)
fi

if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

if ! clang-format --dry-run --Werror "${files[@]}" 2>format-check.log; then
  grep -E "^[^ ].*: (error|warning):" format-check.log | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  echo "run scripts/format-check.sh --fix" >&2
  rm -f format-check.log
  exit 1
fi
rm -f format-check.log
echo "format: ${#files[@]} files as .clang-format says"
