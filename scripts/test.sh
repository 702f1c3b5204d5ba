#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
# every fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check-layers.sh
scripts/check-conventions.sh
scripts/check-format.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset debug
# Every loader's fuzz target for a few seconds (clang's libFuzzer; scripts/fuzz.sh runs them longer).
scripts/fuzz.sh
