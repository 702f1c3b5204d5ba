#!/usr/bin/env bash
# Runs the real game headless with a seed and a replay in a fresh data folder, then checks that the
# log shows the given lines in this order.
#   RunReplay.sh GAME REPLAY SECONDS [PREFS_JSON] -- LINE...
# A LINE that starts with "prefs:" is looked for in the saved preference file instead, one that
# starts with "events:" in the analytics event log (analytics-events.jsonl); one that starts with
# "not:" must not be in the log between the lines found before and after it (to the end of the
# log when it comes last).
set -euo pipefail
game=$1 replay=$2 seconds=$3
shift 3
prefs='{}'
if [ "${1:-}" != "--" ]; then prefs=$1; shift; fi
[ "${1:-}" = "--" ] && shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '%s\n' "$prefs" > "$data/prefs.json"
# A cross-built game runs through the emulator that ctest names. With TM_SCREENSHOT_DIR set, the last
# frame is kept there as REPLAY.png (scripts/test-arm64.sh compares them across processors).
run=("$game")
[ -n "${TM_GAME_EMULATOR:-}" ] && run=("$TM_GAME_EMULATOR" "$game")
shot=()
[ -n "${TM_SCREENSHOT_DIR:-}" ] && shot=(--screenshot "$TM_SCREENSHOT_DIR/$(basename "$replay" .replay).png")
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${run[@]}" --headless --seed 1 --replay "$replay" --seconds "$seconds" \
  --data-dir "$data" "${shot[@]}" > "$data/stdout.txt" 2>&1 || { cat "$data/stdout.txt"; echo "The game failed"; exit 1; }
log="$data/game.log"
[ -f "$log" ] || { echo "No log in the data folder"; exit 1; }
from=1
absent=()
# Fails when a pending "not:" line is in the log from line $from up to (not including) line $1.
check_absent() {
  local upto=$1 text
  for text in "${absent[@]}"; do
    if tail -n +"$from" "$log" | head -n $((upto - from)) | grep -qF -- "$text"; then
      echo "In the log where it must not be (from line $from): $text"
      echo "--- log ---"; cat "$log"
      exit 1
    fi
  done
  absent=()
}
for line in "$@"; do
  if [ "${line#prefs:}" != "$line" ]; then
    grep -qF -- "${line#prefs:}" "$data/prefs.json" || { echo "Not in the saved preferences: ${line#prefs:}"; cat "$data/prefs.json"; exit 1; }
    continue
  fi
  if [ "${line#events:}" != "$line" ]; then
    grep -qF -- "${line#events:}" "$data/analytics-events.jsonl" 2>/dev/null || { echo "Not in the analytics events: ${line#events:}"; cat "$data/analytics-events.jsonl" 2>/dev/null; exit 1; }
    continue
  fi
  if [ "${line#not:}" != "$line" ]; then
    absent+=("${line#not:}")
    continue
  fi
  found=$(tail -n +"$from" "$log" | grep -nF -- "$line" | head -n 1 | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "Not in the log (after line $((from - 1))): $line"
    echo "--- log ---"; cat "$log"
    exit 1
  fi
  check_absent $((from + found - 1))
  from=$((from + found))
done
check_absent $(($(wc -l < "$log") + 1))
echo "Replay $(basename "$replay"): ${#@} lines found in order"
