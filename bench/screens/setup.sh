# Shared start of bench/screens.sh and bench/hitches.sh (sourced from the repository root): the
# options, the release game, a scratch folder, the frame probe and the floor program.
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
