#!/usr/bin/env bash
# Installs what is missing, builds Tallowick and starts it under Wine: on the
# user's X display when there is one, else on a virtual one, where a
# screenshot is taken once its window is up.  The 32-bit program runs under
# 32-bit Wine, emulated by qemu-i386 where the kernel executes only 64-bit
# code; only where neither works does the 64-bit build run instead.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/winenv.sh"

"$ROOT/scripts/setup.sh"
trap tw_cleanup EXIT
trap "exit 130" INT TERM
virtual=0
if [ -z "${DISPLAY:-}" ]; then
  tw_xvfb_start
  virtual=1
fi

if tw_run32_pick; then
  lane=$TW_RUN32
  arch=win32
else
  echo "run: 32-bit Windows programs do not start here; running the 64-bit build instead"
  lane=win64
  arch=win64
fi
tw_build "$arch" -DTALLOWICK_TESTS=OFF
echo "run: $(tw_lane_describe "$lane")"
tw_lane_start "$lane"

mkdir -p "$TW_BUILD/run"
cp "$TW_BUILD/app/Tallowick.exe" "$TW_BUILD/run/"
cd "$TW_BUILD/run"
"$TW_WINE" Tallowick.exe &
app=$!
if [ "$virtual" = 1 ]; then
  # The window shows once the program has started (seconds under qemu); the
  # shot waits a little longer for its opening animation.
  for _ in $(seq 1 600); do
    xdotool search --onlyvisible --name Tallowick >/dev/null 2>&1 && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  sleep "${TALLOWICK_SHOT_DELAY:-2}"
  shot="$TW_BUILD/run/screenshot.png"
  import -window root "$shot" && echo "No X display: Tallowick runs on a virtual one. Screenshot: $shot"
  echo "Close the window or press Ctrl+C to stop."
fi
status=0
wait "$app" || status=$?
exit "$status"
