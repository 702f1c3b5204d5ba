#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: the bug-prone and performance checks) over every source file of
# src/, JOBS (6) at a time, against the debug build's compile commands. Any finding fails.
#   scripts/check-tidy.sh                 every file of src/
#   scripts/check-tidy.sh src/Engine/Core one folder (a regular expression over the paths)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/debug
[[ -f "$build/compile_commands.json" ]] || cmake --preset debug >/dev/null
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
filter="${1:-$PWD/src/}"
# The compile commands are GCC's: clang-tidy skips the warning flags it does not know.
"$runner" -quiet -p "$build" -j "${JOBS:-6}" -extra-arg=-Wno-unknown-warning-option "$filter" \
  > "$build/clang-tidy.log" 2>&1 || status=$?
if [[ ${status:-0} -ne 0 ]] || grep -q ': \(warning\|error\):' "$build/clang-tidy.log"; then
  grep -A3 ': \(warning\|error\):' "$build/clang-tidy.log" | head -200 >&2
  echo "clang-tidy found the above (all of it: $build/clang-tidy.log)" >&2
  exit 1
fi
echo "clang-tidy: no findings in $filter"
