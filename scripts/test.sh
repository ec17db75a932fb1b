#!/usr/bin/env bash
# Installs what is missing, builds Tallowick and its tests, and runs every
# test under Wine on a virtual display.  Exit status: 0 when all tests pass.
#
# The product is the 32-bit build (build/win32).  Where this machine cannot
# execute 32-bit code, the tests run from the 64-bit build (build/win64)
# under 64-bit Wine; the 32-bit build is still made, tests included, so that
# it compiles cleanly.  Arguments go to ctest (e.g. -R host_tests).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/winenv.sh"

"$ROOT/scripts/setup.sh"
tw_pick_arch
# TALLOWICK_QUICK=1 builds only what the tests run (for a developer's loop).
[ "$TW_ARCH" = win32 ] || [ -z "${TALLOWICK_QUICK:-}" ] && tw_build "$ROOT" win32
[ "$TW_ARCH" = win64 ] && tw_build "$ROOT" win64
BUILD="${TALLOWICK_BUILD:-$ROOT/build}/$TW_ARCH"
[ "$TW_ARCH" = win64 ] && echo "test: this machine cannot run 32-bit code; testing the 64-bit build under 64-bit Wine"

tw_wine_env "$BUILD"
trap tw_cleanup EXIT
tw_xvfb_start
tw_prefix_init
tw_wineserver_start

# GUI tests share one display and one pointer: they run one at a time.
ctest --test-dir "$BUILD" --output-on-failure "$@"
