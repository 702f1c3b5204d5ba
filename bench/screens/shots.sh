#!/usr/bin/env bash
# Screenshots of the benchmark's screens from two builds of the game, compared pixel by pixel.
#   bench/screens/shots.sh BEFORE_GAME AFTER_GAME OUT_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
before=$1 after=$2 out=$3
mkdir -p "$out"
cc -O2 -o "$out/compare" bench/screens/compare.c $(pkg-config --cflags --libs sdl2 SDL2_image)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
quiet='"DailyOffersLastShownDay": {"int": 99991231}, "CountHearts": {"int": 5}, "TutorialPassed": {"int": 1}'
shots=(
  "menu|{$quiet}||8"
  "daily_popup|{\"CountHearts\": {\"int\": 5}}||8"
  "leaderboard|{$quiet}|bench/screens/Leaderboard.replay|9"
  "level_1|{$quiet}|tests/EndToEnd/PlayFromMainMenu.replay|13"
  "level_enemy_phases|{$quiet}|bench/screens/EnemyPhases.replay|25"
)
for s in "${shots[@]}"; do
  IFS='|' read -r name prefs replay seconds <<<"$s"
  for which in before after; do
    game=$before; [ "$which" = after ] && game=$after
    data=$(mktemp -d)
    printf '%s\n' "$prefs" > "$data/prefs.json"
    args=(--headless --seed 1 --seconds "$seconds" --data-dir "$data" --screenshot "$out/$name-$which.png")
    [ -n "$replay" ] && args+=(--replay "$replay")
    "$game" "${args[@]}" >/dev/null 2>&1
    rm -rf "$data"
  done
  printf '%-12s ' "$name"
  "$out/compare" "$out/$name-before.png" "$out/$name-after.png" "$out/$name-diff.png" || true
done
