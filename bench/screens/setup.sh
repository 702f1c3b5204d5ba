# Shared start of bench/screens.sh and bench/hitches.sh (sourced from the repository root): the
# options, the release game, a scratch folder, the frame probe and the floor program, and the two
# steps both take: start_mode (a mode's display and its floor run) and run_game (one scenario).
windowed=1 keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --headless-only) windowed=0 ;;
    --keep) keep=$2; shift ;;
    *) echo "usage: $0 [--headless-only] [--keep DIR]" >&2; exit 2 ;;
  esac
  shift
done
build=build/release
if [ ! -x "$build/towermerge" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target towermerge
fi
work=$(mktemp -d)
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
[ -n "$keep" ] && mkdir -p "$keep"
cc -O2 -shared -fPIC -o "$work/probe.so" bench/screens/frame_probe.c $(pkg-config --cflags sdl2) -ldl
cc -O2 -o "$work/floor" bench/screens/floor.c $(pkg-config --cflags --libs sdl2)
if [ "$windowed" = 1 ] && ! command -v Xvfb >/dev/null; then
  echo "Xvfb is missing (apt-get install xvfb); windowed runs skipped" >&2
  windowed=0
fi

# A player past the tutorial, with hearts, who saw today's daily offers.
quiet='"DailyOffersLastShownDay": {"int": 99991231}, "CountHearts": {"int": 5}, "TutorialPassed": {"int": 1}'

# start_mode MODE: headless (the dummy video driver) or windowed (a new Xvfb with software GL), then
# the floor's frames in $work/MODE-floor.txt. Audio is the caller's to set.
start_mode() {
  if [ "$1" = headless ]; then
    export SDL_VIDEODRIVER=dummy
    FRAME_PROBE_OUT="$work/headless-floor.txt" LD_PRELOAD="$work/probe.so" "$work/floor" --headless 600
    return
  fi
  unset SDL_VIDEODRIVER
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1
  FRAME_PROBE_OUT="$work/windowed-floor.txt" LD_PRELOAD="$work/probe.so" "$work/floor" 600
}

# run_game MODE NAME PREFERENCES REPLAY SECONDS: the release game under the probe, seeded; its frames go
# to $work/MODE-KEY.txt and its files to $work/data-MODE-KEY (KEY: the name with _ for spaces).
run_game() {
  local mode=$1 key=${2// /_} prefs=$3 replay=$4 seconds=$5
  local data="$work/data-$mode-$key"
  mkdir -p "$data"
  printf '%s\n' "$prefs" > "$data/prefs.json"
  local args=(--seed 1 --seconds "$seconds" --data-dir "$data")
  [ "$mode" = headless ] && args+=(--headless)
  [ -n "$replay" ] && args+=(--replay "$replay")
  FRAME_PROBE_OUT="$work/$mode-$key.txt" LD_PRELOAD="$work/probe.so" "$build/towermerge" "${args[@]}" >"$data/out.txt" 2>&1 ||
    { echo "The game failed on $2 ($mode):"; tail -20 "$data/out.txt"; exit 1; }
}
