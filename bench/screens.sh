#!/usr/bin/env bash
# Each screen's frames against the floor (bench/screens/floor.c: the same renderer clearing and
# presenting a 1080x1920 frame), in one run: headless (software renderer) and windowed under Xvfb
# with software GL. bench/screens/frame_probe.c, preloaded, records every frame's main-thread CPU,
# wall time less the frame loop's sleep, main-thread heap allocations and SDL draw calls.
# Targets: headless CPU per frame at most 10x the floor's; windowed p99 at most 16.7 ms on the menu,
# the popup, the leaderboard and level 24's busiest enemy phase; at most 120 draw calls a frame; at most 100
# allocations a frame in a steady level; no frame after the first present above 50 ms of CPU.
#   bench/screens.sh [--headless-only] [--keep DIR]   (builds the release game when it is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/screens/setup.sh

# Levels 1-23 complete, as the game stores progress (a JSON text under "LevelsSaveData"): Play starts level 24.
levels=""
for i in $(seq 1 23); do levels+="${levels:+, }{\\\"levelId\\\": \\\"Level $i\\\", \\\"levelState\\\": 1, \\\"metrics\\\": []}"; done
progress="\"LevelsSaveData\": {\"string\": \"{\\\"levels\\\": [$levels]}\"}"
# name | preferences | replay | seconds run | measured from | to (game seconds) | busiest window
# With a busiest window (seconds), the measured span is the window between from and to in which the
# headless run made the most draw calls a frame (an enemy phase on the fullest board).
scenarios=(
  "menu|{$quiet}||9|6|9"
  "menu while the road map scrolls|{$quiet}|bench/screens/RoadmapScroll.replay|11|5.6|10.5"
  "daily popup|{\"CountHearts\": {\"int\": 5}}||9|6.5|9"
  "leaderboard|{$quiet}|bench/screens/Leaderboard.replay|10|7|10"
  "level 1|{$quiet}|tests/EndToEnd/PlayFromMainMenu.replay|14|11|14"
  "level enemy phases|{$quiet}|bench/screens/EnemyPhases.replay|30|12|30"
  "level 24 busiest enemy phase|{$quiet, $progress}|bench/screens/Level24.replay|125|95|125|2.5"
)

export SDL_AUDIODRIVER=dummy
for mode in headless windowed; do
  [ "$mode" = windowed ] && [ "$windowed" = 0 ] && continue
  start_mode "$mode"
  for s in "${scenarios[@]}"; do
    IFS='|' read -r name prefs replay seconds from to window <<<"$s"
    run_game "$mode" "$name" "$prefs" "$replay" "$seconds"
    if [ -n "$keep" ]; then cp "$work/data-$mode-${name// /_}/game.log" "$keep/$mode-${name// /_}.log" 2>/dev/null || true; fi
  done
done
[ -n "$keep" ] && cp "$work"/*.txt "$keep"/

python3 - "$work" "$windowed" "${scenarios[@]}" <<'PY'
import sys, os
work, windowed, scenarios = sys.argv[1], sys.argv[2] == "1", sys.argv[3:]

def frames(path):
    with open(path) as f:
        return [tuple(float(v) for v in line.split()) for line in f if line.strip()]

def pick(rows, mode, start, end):
    # Headless steps a fixed 1/60 s, so a frame's index is its game time; a window runs in real time.
    if mode == "headless":
        return [r for r in rows if start * 60 <= r[0] < end * 60]
    return [r for r in rows if start <= r[1] < end]

def mean(v): return sum(v) / len(v) if v else float("nan")
def p99(v):
    v = sorted(v)
    return v[min(len(v) - 1, int(0.99 * len(v)))] if v else float("nan")

floor = {}
for mode in ("headless", "windowed"):
    path = os.path.join(work, f"{mode}-floor.txt")
    if os.path.exists(path):
        rows = frames(path)[60:]
        floor[mode] = (mean([r[2] for r in rows]), mean([r[3] for r in rows]), p99([r[3] for r in rows]))

print(f"floor: headless {floor['headless'][0]:.3f} ms CPU a frame" +
      (f"; windowed {floor['windowed'][1]:.2f} ms wall (p99 {floor['windowed'][2]:.2f})" if 'windowed' in floor else ""))
print()
print("| screen | headless CPU/frame | x floor | windowed wall/frame (p99) | draw calls | allocations/frame | worst frame after first present (CPU) |")
print("|---|---|---|---|---|---|---|")
for s in scenarios:
    name, prefs, replay, seconds, start, end, *window = s.split("|")
    start, end = float(start), float(end)
    key = name.replace(" ", "_")
    h = frames(os.path.join(work, f"headless-{key}.txt"))
    if window and window[0]:
        width = float(window[0])
        spans = [start + 0.25 * i for i in range(int((end - start - width) / 0.25) + 1)]
        start = max(spans, key=lambda at: mean([r[5] for r in pick(h, "headless", at, at + width)]))
        end = start + width
        name += f" ({start:g}-{end:g} s)"
    hs = pick(h, "headless", start, end)
    cpu = mean([r[2] for r in hs])
    cells = [name, f"{cpu:.2f} ms", f"{cpu / floor['headless'][0]:.0f}"]
    worst = max(r[2] for r in h[1:])
    wpath = os.path.join(work, f"windowed-{key}.txt")
    if windowed and os.path.exists(wpath):
        w = frames(wpath)
        ws = pick(w, "windowed", start, end)
        cells.append(f"{mean([r[3] for r in ws]):.1f} ms ({p99([r[3] for r in ws]):.1f})")
        worst = max(worst, max(r[2] for r in w[1:]))
    else:
        cells.append("-")
    cells += [f"{mean([r[5] for r in hs]):.0f} (max {max(r[5] for r in hs):.0f})", f"{mean([r[4] for r in hs]):.0f}", f"{worst:.0f} ms"]
    print("| " + " | ".join(cells) + " |")
PY
