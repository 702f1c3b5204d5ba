#!/usr/bin/env bash
# Cross-builds the release for 64-bit Arm (the phones' processor), runs every test under qemu, and checks
# that the replays of the real game end on the same pixels there as in the x86-64 release.
#   scripts/test-arm64.sh
# Builds and ctest use 6 jobs, or every core when the machine is idle; TM_JOBS=N sets them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cores=$(nproc)
load=$(cut -d' ' -f1 /proc/loadavg)
jobs=${TM_JOBS:-$(awk -v load="$load" -v cores="$cores" 'BEGIN { print (load < cores / 4) ? cores : (cores < 6 ? cores : 6) }')}
started=$SECONDS
phase() { echo "== $1 ($((SECONDS - started)) s so far)"; }

scripts/deps.sh
scripts/deps-arm64.sh

phase "Cross-building the game, the tests and the benchmarks for arm64 ($jobs jobs)"
cmake --preset arm64-release >/dev/null
cmake --build --preset arm64-release -j "$jobs"
# Every binary the build made must be an aarch64 one: the ELF header's machine field (offset 18) is 183.
for binary in build/arm64-release/towermerge build/arm64-release/*_tests build/arm64-release/bench_*; do
  [ "$(od -An -tu2 -j18 -N2 "$binary" | tr -d ' ')" = 183 ] || { echo "Not an arm64 binary: $binary"; exit 1; }
done

# The replays keep their last frames for the comparison below.
arm_shots=$root/build/arm64-release/screenshots
x86_shots=$root/build/release/screenshots
rm -rf "$arm_shots" "$x86_shots"
mkdir -p "$arm_shots" "$x86_shots"
phase "Running every test under qemu"
TM_SCREENSHOT_DIR=$arm_shots ctest --preset arm64-release -j "$jobs"

phase "The same replays in the x86-64 release"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target towermerge
TM_SCREENSHOT_DIR=$x86_shots ctest --preset release -j "$jobs" -R '^EndToEnd\.'

phase "Comparing the screenshots pixel for pixel"
# Every replay's last frame, pixel by pixel: a seeded replay plays the same game on both processors
# (no fused multiply-adds, a headless clock that moves with the frames played), so its frames match.
# SDL picks its software blitters by what the processor offers, and those may round a level or two
# apart where pictures are blended: each channel may differ by up to 4 levels; a shape, text or
# position drawn differently differs by far more. Every frame gates, but for the replays named in
# known_apart (none now), which still play out differently on arm64: theirs are reported only.
known_apart=()
compared=0 differ=0 reported=0
for x86 in "$x86_shots"/*.png; do
  name=$(basename "$x86")
  compared=$((compared + 1))
  if [ ! -f "$arm_shots/$name" ]; then
    echo "No arm64 screenshot $name"
    differ=$((differ + 1))
  elif [[ " ${known_apart[*]} " == *" ${name%.png} "* ]]; then
    python3 scripts/compare-png.py --tolerance 4 "$x86" "$arm_shots/$name" || reported=$((reported + 1))
  else
    python3 scripts/compare-png.py --tolerance 4 "$x86" "$arm_shots/$name" || differ=$((differ + 1))
  fi
done
phase "arm64 done"
[ "$reported" -eq 0 ] || echo "$reported of the known-apart replays' last frames differ (reported above, not gated)"
echo "Screenshots: $((compared - differ - reported)) passed, $differ failed"
[ "$differ" -eq 0 ]
