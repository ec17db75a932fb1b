#!/usr/bin/env bash
# Installs what is missing, builds Tallowick and starts it under Wine: on the
# user's X display when there is one, else on a virtual one, where a
# screenshot is taken after a few seconds.  Where this machine cannot execute
# 32-bit code (32-bit Wine needs it), the 64-bit build runs instead.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/winenv.sh"

"$ROOT/scripts/setup.sh"
tw_pick_arch
tw_build "$ROOT" "$TW_ARCH" -DTALLOWICK_TESTS=OFF
BUILD="${TALLOWICK_BUILD:-$ROOT/build}/$TW_ARCH"

tw_wine_env "$BUILD"
trap tw_cleanup EXIT
virtual=0
if [ -z "${DISPLAY:-}" ]; then
  tw_xvfb_start
  virtual=1
fi
tw_prefix_init
tw_wineserver_start

mkdir -p "$BUILD/run"
cp "$BUILD/app/Tallowick.exe" "$BUILD/run/"
cd "$BUILD/run"
if [ "$virtual" = 1 ]; then
  "$TW_WINE" Tallowick.exe &
  app=$!
  sleep "${TALLOWICK_SHOT_DELAY:-5}"
  shot="$BUILD/run/screenshot.png"
  import -window root "$shot" && echo "No X display: Tallowick runs on a virtual one. Screenshot: $shot"
  echo "Close the window or press Ctrl+C to stop."
  wait "$app"
else
  exec "$TW_WINE" Tallowick.exe
fi
