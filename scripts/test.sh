#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test with
# clang-tidy beside them, then every fuzz target for a few seconds. JOBS, when set, caps the build's,
# the tests' and clang-tidy's parallelism each (otherwise: ninja's, the preset's, nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check-layers.sh
scripts/check-conventions.sh
scripts/check-format.sh
cmake --preset debug >/dev/null
cmake --build --preset debug ${JOBS:+-j "$JOBS"}

# clang-tidy takes minutes on its own: it runs (in its own process group, ended with this script)
# while the tests do, and its report follows theirs.
tidy_out=build/debug/check-tidy.out
setsid -w scripts/check-tidy.sh >"$tidy_out" 2>&1 &
tidy_pid=$!
trap 'kill -TERM -- "-$tidy_pid" 2>/dev/null || true' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
tests=0
ctest --preset debug ${JOBS:+-j "$JOBS"} || tests=$?
tidy=0
wait "$tidy_pid" || tidy=$?
trap - EXIT
cat "$tidy_out"
if [[ $tests -ne 0 || $tidy -ne 0 ]]; then
  [[ $tests -ne 0 ]] && echo "test.sh: the tests failed" >&2
  [[ $tidy -ne 0 ]] && echo "test.sh: clang-tidy failed" >&2
  exit 1
fi
# Every loader's fuzz target for a few seconds (clang's libFuzzer; scripts/fuzz.sh runs them longer).
scripts/fuzz.sh
