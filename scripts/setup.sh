#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; "setup.sh game" only
# those that building and running the game needs. Installs nothing when everything is there.
set -euo pipefail

GAME_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libstb-dev fonts-dejavu-core
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libcrypt-dev
  ca-certificates
)
TEST_PACKAGES=(
  clang clang-format libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev rapidjson-dev libsimdjson-dev libclang-rt-14-dev
  xvfb xauth python3 python3-jwt python3-cryptography
)
PACKAGES=("${GAME_PACKAGES[@]}")
if [ "${1:-all}" != "game" ]; then PACKAGES+=("${TEST_PACKAGES[@]}"); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
