# Sourced by run.sh and test.sh: the Wine that can run here, a prefix of our
# own, a virtual display when one is wanted, and one persistent wineserver.
#
#   tw_pick_arch              sets TW_ARCH to win32, or win64 where this
#                             machine cannot execute 32-bit code
#   tw_build ROOT ARCH        configures and builds into $ROOT/build/ARCH
#   tw_wine_env DIR           exports WINEPREFIX, WINEARCH, WINEDEBUG, LANG
#   tw_prefix_init            creates and configures the prefix once
#   tw_xvfb_start             starts Xvfb on a free display, exports DISPLAY
#   tw_wineserver_start       keeps one wineserver alive
#   tw_cleanup                ends what we started, by process id

TW_XVFB_PID=""
TW_WINESERVER_PID=""
TW_SCRIPTS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

tw_pick_arch() {
  # 32-bit Wine runs 32-bit Linux code; some kernels (and sandboxes) refuse
  # to execute it.  Then the 64-bit build runs under 64-bit Wine instead.
  if [ -z "${TW_ARCH:-}" ]; then
    if /usr/lib/wine/wine --version >/dev/null 2>&1; then
      TW_ARCH=win32
    else
      TW_ARCH=win64
    fi
  fi
  export TW_ARCH
}

tw_build() {  # ROOT ARCH [cmake args...]
  local root="$1" arch="$2"; shift 2
  local toolchain=mingw32
  [ "$arch" = win64 ] && toolchain=mingw64
  local dir="${TALLOWICK_BUILD:-$root/build}/$arch"
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$toolchain.cmake" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

tw_wine_env() {
  export WINEPREFIX="$1/wineprefix"
  export WINEARCH="$TW_ARCH"
  export WINEDEBUG=-all
  export LANG=zh_CN.UTF-8
  export LC_ALL=zh_CN.UTF-8
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [ "$TW_ARCH" = win64 ]; then
    TW_WINE=/usr/lib/wine/wine64
    TW_WINESERVER=/usr/lib/wine/wineserver64
    export WINELOADER=$TW_WINE
  else
    TW_WINE=/usr/lib/wine/wine
    TW_WINESERVER=/usr/lib/wine/wineserver32
    [ -x /usr/lib/wine/wineserver64 ] && TW_WINESERVER=/usr/lib/wine/wineserver64
  fi
  export WINESERVER=$TW_WINESERVER
}

tw_prefix_init() {
  local stamp="$WINEPREFIX/.tallowick-prefix-v1"
  [ -f "$stamp" ] && return 0
  echo "wine: creating the $WINEARCH prefix in $WINEPREFIX (once)"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$TW_WINE" wineboot -i >/dev/null 2>&1 || true
  # The .reg file is written in GBK: regedit reads REGEDIT4 files in the ANSI
  # code page, and the font names are Chinese.
  local reg="$WINEPREFIX/tallowick.reg"
  iconv -f UTF-8 -t GBK "$TW_SCRIPTS/wine-settings.reg" > "$reg"
  "$TW_WINE" regedit /S "$reg" >/dev/null 2>&1
  "$TW_WINESERVER" -w || true
  touch "$stamp"
}

tw_xvfb_start() {
  local n
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      TW_XVFB_PID=$!
      export DISPLAY=":$n"
      local i
      for i in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && return 0
        kill -0 "$TW_XVFB_PID" 2>/dev/null || break
        sleep 0.1
      done
    fi
  done
  echo "could not start Xvfb" >&2
  return 1
}

tw_wineserver_start() {
  "$TW_WINESERVER" -p &
  TW_WINESERVER_PID=$!
  "$TW_WINE" cmd /c exit >/dev/null 2>&1 || true
}

tw_cleanup() {
  if [ -n "$TW_WINESERVER_PID" ]; then
    "$TW_WINESERVER" -k >/dev/null 2>&1 || true
    kill "$TW_WINESERVER_PID" 2>/dev/null || true
    wait "$TW_WINESERVER_PID" 2>/dev/null || true
    TW_WINESERVER_PID=""
  fi
  if [ -n "$TW_XVFB_PID" ]; then
    kill "$TW_XVFB_PID" 2>/dev/null || true
    wait "$TW_XVFB_PID" 2>/dev/null || true
    TW_XVFB_PID=""
  fi
}
