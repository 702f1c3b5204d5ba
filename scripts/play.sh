#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game (try --help); relative
# paths in them (--screenshot, --data-dir, --replay) are taken from the folder you call this from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
(
  cd "$root"
  scripts/deps.sh
  cmake --preset release -DTM_BUILD_TESTS=OFF -DTM_BUILD_BENCH=OFF >/dev/null
  cmake --build --preset release --target towermerge
)
exec "$root/build/release/towermerge" "$@"
