#!/usr/bin/env bash
# Start-up against its floor: the game run headless for one frame, paired with a minimal SDL program
# that opens the same renderer and presents once. Runs are interleaved so both see the same machine.
# Target: the game's median within 2x the minimal program's.
#   bench/startup.sh [runs]     (default 20; builds the release game when it is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
build=build/release
if [ ! -x "$build/towermerge" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target towermerge
fi
minimal="$build/bench_minimal_present"
cc -O2 -o "$minimal" bench/startup/minimal_present.c $(pkg-config --cflags --libs sdl2)

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Milliseconds one run of the command takes, start to exit.
time_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

game=() floor=()
# One unmeasured run each, so neither pays for a cold disk cache.
"$build/towermerge" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
"$minimal" >/dev/null 2>&1
for ((i = 0; i < runs; i++)); do
  floor+=("$(time_ms "$minimal")")
  game+=("$(time_ms "$build/towermerge" --headless --frames 1 --data-dir "$data")")
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
game_us=$(median "${game[@]}")
floor_us=$(median "${floor[@]}")
ratio=$(awk -v g="$game_us" -v f="$floor_us" 'BEGIN { printf "%.2f", g / f }')
printf 'runs: %d\nminimal SDL present: %.1f ms (median)\ngame, first frame:  %.1f ms (median)\nratio: %sx (target: at most 2x)\n' \
  "$runs" "$(awk -v v="$floor_us" 'BEGIN { print v / 1000 }')" "$(awk -v v="$game_us" 'BEGIN { print v / 1000 }')" "$ratio"
awk -v r="$ratio" 'BEGIN { exit !(r <= 2.0) }' && echo "within target" || { echo "over target"; exit 1; }
