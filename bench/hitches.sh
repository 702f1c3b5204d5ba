#!/usr/bin/env bash
# The worst frame of each transition against the floor (bench/screens/floor.c), in one run:
# headless (software renderer, silent) and windowed under Xvfb with software GL and an audio
# device that plays into nothing (ALSA's null device), so the music is made as a player's is.
# bench/screens/frame_probe.c, preloaded, records every frame's main-thread CPU.
# Target: no frame after the first present above 50 ms of CPU.
#   bench/hitches.sh [--headless-only] [--keep DIR]   (builds the release game when it is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/screens/setup.sh

# name | preferences | replay | seconds run | transition | measured from | to (game seconds)
scenarios=(
  "start|{$quiet}||8|start → loader → menu|0|8"
  "daily|{\"CountHearts\": {\"int\": 5}}||9|menu → daily popup|4.5|9"
  "play|{$quiet}|tests/EndToEnd/PlayFromMainMenu.replay|10|menu → level 1|5.4|10"
  "back|{$quiet}|bench/screens/LevelToMenu.replay|14|level → pause → menu|10.4|14"
  "ranks|{$quiet}|bench/screens/Leaderboard.replay|9|menu → leaderboard|5.4|9"
)

for mode in headless windowed; do
  [ "$mode" = windowed ] && [ "$windowed" = 0 ] && continue
  # Windowed runs open an audio device (a null one), as the game does on a phone.
  if [ "$mode" = headless ]; then export SDL_AUDIODRIVER=dummy; else export SDL_AUDIODRIVER=alsa AUDIODEV=null; fi
  start_mode "$mode"
  for s in "${scenarios[@]}"; do
    IFS='|' read -r name prefs replay seconds label from to <<<"$s"
    run_game "$mode" "$name" "$prefs" "$replay" "$seconds"
    cp "$work/data-$mode-$name/game.log" "$work/$mode-$name.log"
  done
done
[ -n "$keep" ] && cp "$work"/*.txt "$work"/*.log "$keep"/

python3 - "$work" "$windowed" "${scenarios[@]}" <<'PY'
import os, sys
work, windowed, scenarios = sys.argv[1], sys.argv[2] == "1", sys.argv[3:]
modes = ["headless"] + (["windowed"] if windowed else [])

def frames(path):
    with open(path) as f:
        return [tuple(float(v) for v in line.split()) for line in f if line.strip()]

def at(row, mode):
    # Headless steps a fixed 1/60 s, so a frame's index is its game time; a window runs in real time.
    return row[0] / 60 if mode == "headless" else row[1]

def worst(rows, mode, start, end):
    inside = [r for r in rows[1:] if start <= at(r, mode) < end]  # after the first present
    return max(inside, key=lambda r: r[2]) if inside else None

line = "floor, worst frame after the first present:"
for mode in modes:
    line += f" {mode} {max(r[2] for r in frames(os.path.join(work, f'{mode}-floor.txt'))[1:]):.1f} ms"
print(line)
for mode in modes[1:]:
    audio = all("[Audio] Device open" in open(os.path.join(work, f"{mode}-{s.split('|')[0]}.log")).read() for s in scenarios)
    print(f"{mode}: {'an audio device was open in every run' if audio else 'NO audio device in some runs: the music was not made'}")
print()
print("| transition | " + " | ".join(f"{m} worst frame CPU (at s)" for m in modes) + " |")
print("|---|" + "---|" * len(modes))
overall = 0.0
for s in scenarios:
    name, prefs, replay, seconds, label, start, end = s.split("|")
    cells = [label]
    for mode in modes:
        w = worst(frames(os.path.join(work, f"{mode}-{name}.txt")), mode, float(start), float(end))
        cells.append(f"{w[2]:.1f} ms ({at(w, mode):.2f})" if w else "-")
        if w: overall = max(overall, w[2])
    print("| " + " | ".join(cells) + " |")
print()
print(f"worst frame after the first present: {overall:.1f} ms (target: at most 50)")
PY
