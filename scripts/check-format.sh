#!/usr/bin/env bash
# Fails, naming the files, when a source file is not laid out as .clang-format says; with --fix it
# reformats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# The layout is clang-format 14's: another version may place a few lines differently.
format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
                                      'tools/*.cpp' 'tools/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [[ "${1:-}" == "--fix" ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "${JOBS:-6}" -n 50 "$format" -i
  exit 0
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! printf '%s\0' "${files[@]}" | xargs -0 -P "${JOBS:-6}" -n 50 "$format" --dry-run -Werror 2>"$log"; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' "$log" | cut -d: -f1 | sort -u | sed 's/^/misformatted: /' >&2
  echo "scripts/check-format.sh --fix reformats them." >&2
  exit 1
fi
