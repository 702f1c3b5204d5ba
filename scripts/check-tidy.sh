#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: the bug-prone and performance checks) over every source file of
# src/, JOBS (nproc) at a time, against the debug build's compile commands. Any finding fails,
# and each is shown once (a header's finding is reported by every file that includes it).
#   scripts/check-tidy.sh                 every file of src/
#   scripts/check-tidy.sh src/Engine/Core one folder (a regular expression over the paths)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/debug
[[ -f "$build/compile_commands.json" ]] || cmake --preset debug >/dev/null
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
filter="${1:-$PWD/src/}"
log="$build/clang-tidy.log"
start=$SECONDS
# The compile commands are GCC's: clang-tidy skips the warning flags it does not know. The runner
# always asks for colours; the log is kept plain.
status=0
"$runner" -quiet -p "$build" -j "${JOBS:-$(nproc)}" -extra-arg=-Wno-unknown-warning-option "$filter" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
elapsed=$((SECONDS - start))
# A finding with its notes and source lines, up to the next finding or the next file's output.
report=$(awk -v root="$PWD/" '
  /^clang-tidy(-[0-9]+)? / || /warnings? (generated|treated as errors)\.?$/ || /^Suppressed [0-9]+ warnings/ ||
    /^Use -header-filter/ { show = 0; next }
  /: (warning|error): / {
    show = !seen[$0]++
    if (show) { findings++; file = $0; sub(/:[0-9]+:[0-9]+: .*/, "", file); files[file] = 1 }
  }
  show && printed < 400 { line = $0; gsub(root, "", line); print line; printed++ }
  END {
    if (printed >= 400) print "..."
    n = 0; for (f in files) n++
    if (findings) printf "clang-tidy: %d findings in %d files\n", findings, n
  }' "$log")
if [[ $status -ne 0 || -n "$report" ]]; then
  [[ -n "$report" ]] && printf '%s\n' "$report" >&2
  echo "clang-tidy failed over $filter in ${elapsed}s (all of it: $log)" >&2
  exit 1
fi
echo "clang-tidy: no findings over $filter (${elapsed}s)"
