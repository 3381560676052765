#!/usr/bin/env bash
# Sets up, builds and starts the game: only what the game needs is installed and built (in
# build-game/; scripts/test.sh builds the tests). Extra arguments go to travor-race (for
# example --headless --sim-clock --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh game
BUILD_TARGET=travor-race bash scripts/build.sh build-game -DTRAVOR_TESTS=OFF -DTRAVOR_BENCH=OFF
exec ./build-game/app/travor-race "$@"
