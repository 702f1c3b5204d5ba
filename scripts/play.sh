#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release -DTM_BUILD_TESTS=OFF -DTM_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release --target towermerge
exec build/release/towermerge "$@"
