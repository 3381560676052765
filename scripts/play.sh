#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to travor-race
# (for example --headless --sim-clock --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
exec ./build/app/travor-race "$@"
