#!/usr/bin/env bash
# Builds the loaders' fuzz targets (fuzz/, clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each for a bounded time. A crash, a sanitizer
# report, a leak or an input that takes longer than FUZZ_TIMEOUT seconds fails the run; the input
# is kept in build/fuzz/artifacts.
#   scripts/fuzz.sh                          every target, FUZZ_SECONDS (4) each
#   FUZZ_SECONDS=600 scripts/fuzz.sh level   one target, ten minutes
set -euo pipefail
cd "$(dirname "$0")/.."

# A target per line: its name (fuzz/targets/<name>.cpp) and its seeds (globs).
TARGETS=(
  "level                assets/Levels/Level_*.json assets/Levels/Endless_*.json"
  "catalogue            assets/Levels/Catalogue.json"
  "endless_difficulties assets/Levels/EndlessDifficulties.json"
  "game_rules           assets/GameRules.json"
  "animator             assets/animators/*.json"
  "preference_store     fuzz/seeds/preference_store/*"
  "leaderboard          fuzz/seeds/leaderboard/*"
  "level_progress       fuzz/seeds/level_progress/*"
  "boosters             assets/Boosters/Boosters.json"
  "ads_config           assets/Ads/AdsConfig.json"
  "networks             assets/Ads/Networks.json"
  "leaderboard_config   assets/Leaderboard/LeaderboardConfig.json"
)
# Inputs up to this size: enough for a value nested 100,000 deep, which libFuzzer's default of
# 4,096 bytes cannot reach.
max_len=${FUZZ_MAX_LEN:-262144}
# Deep seeds for every target: a document nested 100,000 deep, and deep values in an object.
nested() { printf '%s%s' "$(head -c "$1" /dev/zero | tr '\0' '[')" "$(head -c "$1" /dev/zero | tr '\0' ']')"; }
deep_document=$(nested 100000)
deep_value=$(nested 40000)

seconds=${FUZZ_SECONDS:-4}
timeout=${FUZZ_TIMEOUT:-2}
out=build/fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" >/dev/null
cmake --build "$out"

export TMPDIR="$PWD/$out/tmp"
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR" "$out/artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

for line in "${TARGETS[@]}"; do
  read -r name seeds <<<"$line"
  [[ $# -gt 0 && " $* " != *" $name "* ]] && continue
  corpus="$out/corpus/$name"
  seed_dir="$out/seeds/$name"
  rm -rf "$seed_dir" && mkdir -p "$corpus" "$seed_dir"
  for pattern in $seeds; do cp $pattern "$seed_dir/"; done
  printf '%s' "$deep_document" >"$seed_dir/deep-document.json"
  printf '{"levelId": %s, "CountCoin": {"int": %s}, "allUsers": %s}' "$deep_value" "$deep_value" "$deep_value" \
    >"$seed_dir/deep-fields.json"
  echo "fuzz_$name: ${seconds}s"
  "$out/fuzz_$name" -max_total_time="$seconds" -timeout="$timeout" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$name-" "$corpus" "$seed_dir" 2>"$out/$name.log" ||
    { tail -n 60 "$out/$name.log"; echo "fuzz_$name failed; the input is in $out/artifacts" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units' "$out/$name.log" || true
done
rm -rf "$TMPDIR"
