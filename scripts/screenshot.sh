#!/usr/bin/env bash
# Takes docs/screenshot.png from the real game window: the game runs under its own Xvfb with a
# small ranking beside it, level 1 is started at the fastest speed and the figure walks a few
# steps west of the start building before the picture is taken.
# Usage: scripts/screenshot.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshot.png

work=$(mktemp -d)
display=:$((200 + $$ % 500))
cleanup() {
  kill "${game:-}" "${xvfb:-}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$build"/bin/brindlemoor "$build"/bin/*.ogg "$work"/
# The ranking the HUD's best score comes from: eight names, eight little-endian floats.
printf 'Ann\r\nBob\r\nCid\r\nDee\r\nEve\r\nFay\r\nGus\r\nHal\r\n' > "$work/BMSAVEB.DAT"
python3 - "$work/BMSAVEA.DAT" <<'PY'
import struct, sys
scores = [250000, 120000, 90000, 60000, 30000, 12000, 5000, 1000]
open(sys.argv[1], "wb").write(b"\0\0\0" + b"".join(struct.pack("<f", s) for s in scores))
PY

Xvfb "$display" -screen 0 640x400x24 -nolisten tcp &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$work/brindlemoor" 2>/dev/null &
game=$!
window=$(xdotool search --sync --name '^Untitled$' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key 4            # ends the title's wait; the speed menu takes it: 6100 polls per frame
sleep 0.5
xdotool key a            # ends the level intro early and takes the first step west
sleep 0.3
xdotool key --delay 40 --repeat 45 a
xdotool key --delay 40 --repeat 20 x
sleep 0.3
import -window root -depth 8 "$out"
echo "wrote $out"
