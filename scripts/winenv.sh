# Sourced by run.sh and test.sh: the builds, the Wine that runs each build
# here, a prefix of its own per way of running, a virtual display, and one
# persistent wineserver at a time.
#
# A lane is one build run under one Wine:
#   win32       the 32-bit build (the product) under 32-bit Wine, in a 32-bit
#               prefix; needs a kernel that executes 32-bit code
#   win32-qemu  the 32-bit build under 32-bit Wine emulated by qemu-i386 (user
#               mode), in a 64-bit prefix shared with 64-bit Wine (WoW64); for
#               kernels that execute only 64-bit code
#   win64       the 64-bit build under 64-bit Wine
#
#   tw_build ARCH [cmake args...]  configures and builds into $TW_BUILD_ROOT/ARCH
#   tw_run32_pick         sets TW_RUN32 to the lane that runs 32-bit programs
#                         here (win32, else win32-qemu), found by starting
#                         one; fails when neither does
#   tw_kernel_runs_32bit  whether the kernel loads 32-bit Wine at all
#   tw_lane_start LANE    Wine environment, prefix (made once), the launcher
#                         CTest runs programs with, and a wineserver for LANE;
#                         sets TW_BUILD (the build folder) and TW_WINE (the
#                         command that starts a program of that build)
#   tw_lane_stop          ends the lane's wineserver and the programs in it
#   tw_lane_describe LANE one line: which build runs under what
#   tw_xvfb_start         starts Xvfb on a free display, exports DISPLAY
#   tw_cleanup            ends what we started, by process id
#
# Everything generated (prefixes, the qemu loader tree, the probe) stays under
# the build folder; nothing is registered with the system (no binfmt handler).

TW_XVFB_PID=""
TW_WINESERVER_PID=""
TW_SCRIPTS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
TW_ROOT="$(cd "$TW_SCRIPTS/.." && pwd)"
TW_BUILD_ROOT="${TALLOWICK_BUILD:-$TW_ROOT/build}"
TW_QEMU=/usr/bin/qemu-i386-static

tw_build() {  # ARCH [cmake args...]
  local arch="$1"; shift
  local toolchain=mingw32
  [ "$arch" = win64 ] && toolchain=mingw64
  local dir="$TW_BUILD_ROOT/$arch"
  cmake -S "$TW_ROOT" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$TW_ROOT/cmake/toolchain-$toolchain.cmake" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

tw_lane_describe() {  # LANE
  case "$1" in
    win32) echo "the 32-bit build (build/win32, the product) under 32-bit Wine, natively" ;;
    win32-qemu)
      if tw_kernel_runs_32bit; then
        echo "the 32-bit build (build/win32, the product) under 32-bit Wine emulated by qemu-i386 (chosen: this kernel also runs it natively)"
      else
        echo "the 32-bit build (build/win32, the product) under 32-bit Wine emulated by qemu-i386 (this kernel executes only 64-bit code)"
      fi ;;
    win64) echo "the 64-bit build (build/win64) under 64-bit Wine, natively" ;;
  esac
}

tw_kernel_runs_32bit() {
  /usr/lib/wine/wine --version >/dev/null 2>&1
}

# The files that let 32-bit Wine run under qemu-i386 without a binfmt handler,
# in DIR, laid out like /usr:
#   wine                     starts a 32-bit program: qemu-i386 with the loader below
#   lib/wine/wine, wine64    copies of Debian's loaders.  Wine takes its own
#                            folder from where the running loader lies and
#                            starts a 32-bit child by executing
#                            <that folder>/wine-preloader, else .../wine.  The
#                            kernel cannot execute either, so here the
#                            "preloader" is a script that hands the loader to
#                            qemu-i386: 32-bit and 64-bit processes alike can
#                            start 32-bit children.
#   lib/<multiarch>/wine, share/wine  links to Debian's Wine libraries and data,
#                            which the loaders find relative to themselves
#   lib/<multiarch>/qemu_i386_fixes.so  preloaded into 32-bit processes:
#                            where qemu differs from the kernel in ways Wine
#                            relies on (qemu_i386_fixes.c says which); the
#                            64-bit one is empty, so that the same LD_PRELOAD
#                            ($LIB picks the folder) is quiet in 64-bit
#                            processes
tw_qemu_tree() {  # DIR
  local d="$1"
  if [ ! -x "$TW_QEMU" ]; then
    echo "wine: $TW_QEMU is missing (Debian package qemu-user-static)" >&2
    return 1
  fi
  mkdir -p "$d/lib/wine" "$d/lib/i386-linux-gnu" "$d/lib/x86_64-linux-gnu" "$d/share" || return 1
  local f
  for f in wine wine64; do
    # Replaced by renaming, never rewritten in place: a running loader keeps
    # its file.
    if ! cmp -s "/usr/lib/wine/$f" "$d/lib/wine/$f"; then
      cp "/usr/lib/wine/$f" "$d/lib/wine/$f.new" && mv -f "$d/lib/wine/$f.new" "$d/lib/wine/$f" || return 1
    fi
  done
  ln -sfn /usr/lib/i386-linux-gnu/wine "$d/lib/i386-linux-gnu/wine"
  ln -sfn /usr/lib/x86_64-linux-gnu/wine "$d/lib/x86_64-linux-gnu/wine"
  ln -sfn /usr/share/wine "$d/share/wine"

  local so32="$d/lib/i386-linux-gnu/qemu_i386_fixes.so" so64="$d/lib/x86_64-linux-gnu/qemu_i386_fixes.so"
  if [ ! "$so32" -nt "$TW_SCRIPTS/qemu_i386_fixes.c" ]; then
    gcc -m32 -O2 -Wall -Wextra -nostdlib -shared -fPIC -o "$so32.new" "$TW_SCRIPTS/qemu_i386_fixes.c" &&
      mv -f "$so32.new" "$so32" || return 1
  fi
  if [ ! -f "$so64" ]; then
    gcc -O2 -nostdlib -shared -fPIC -x c -o "$so64.new" /dev/null && mv -f "$so64.new" "$so64" || return 1
  fi

  # WINELOADERNOEXEC: the loader would otherwise execute itself again through
  # the preloader, which costs a second emulator start.
  local env_lines
  env_lines="export WINELOADERNOEXEC=1
so='$d/\$LIB/qemu_i386_fixes.so'
case \" \${LD_PRELOAD:-} \" in
  *\" \$so \"*) ;;
  *) LD_PRELOAD=\"\$so\${LD_PRELOAD:+ \$LD_PRELOAD}\" ;;
esac
export LD_PRELOAD"
  cat > "$d/lib/wine/wine-preloader.new" <<EOF
#!/bin/sh
# Wine starts a 32-bit process as: wine-preloader <loader> <program> [args]
$env_lines
exec "$TW_QEMU" "\$@"
EOF
  cat > "$d/wine.new" <<EOF
#!/bin/sh
# Starts a 32-bit Windows program under 32-bit Wine, emulated by qemu-i386.
$env_lines
exec "$TW_QEMU" "$d/lib/wine/wine" "\$@"
EOF
  chmod +x "$d/lib/wine/wine-preloader.new" "$d/wine.new"
  mv -f "$d/lib/wine/wine-preloader.new" "$d/lib/wine/wine-preloader"
  mv -f "$d/wine.new" "$d/wine"
}

tw_wine_env() {  # LANE
  TW_LANE="$1"
  export WINEDEBUG=-all
  export LANG=zh_CN.UTF-8
  export LC_ALL=zh_CN.UTF-8
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset WINELOADER WINELOADERNOEXEC
  TW_WINESERVER=/usr/lib/wine/wineserver64
  case "$TW_LANE" in
    win32)
      TW_BUILD="$TW_BUILD_ROOT/win32"
      export WINEPREFIX="$TW_BUILD/wineprefix" WINEARCH=win32
      TW_WINE=/usr/lib/wine/wine
      TW_WINE_SETUP=$TW_WINE
      [ -x "$TW_WINESERVER" ] || TW_WINESERVER=/usr/lib/wine/wineserver32
      ;;
    win32-qemu)
      TW_BUILD="$TW_BUILD_ROOT/win32"
      export WINEPREFIX="$TW_BUILD/wineprefix-wow64" WINEARCH=win64
      tw_qemu_tree "$TW_BUILD/qemu" || return 1
      TW_WINE="$TW_BUILD/qemu/wine"
      # The prefix is made by 64-bit Wine from the same tree: its wineboot
      # then sets up the 32-bit half (syswow64) through qemu by itself.
      TW_WINE_SETUP="$TW_BUILD/qemu/lib/wine/wine64"
      ;;
    win64)
      TW_BUILD="$TW_BUILD_ROOT/win64"
      export WINEPREFIX="$TW_BUILD/wineprefix" WINEARCH=win64
      TW_WINE=/usr/lib/wine/wine64
      TW_WINE_SETUP=$TW_WINE
      export WINELOADER=$TW_WINE
      ;;
    *) echo "wine: unknown lane $TW_LANE" >&2; return 1 ;;
  esac
  export WINESERVER=$TW_WINESERVER
}

tw_prefix_init() {
  local stamp="$WINEPREFIX/.tallowick-prefix-v1"
  [ -f "$stamp" ] && return 0
  echo "wine: creating the prefix for $TW_LANE in $WINEPREFIX (once)"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$TW_WINE_SETUP" wineboot -i >/dev/null 2>&1 || true
  if [ "$TW_LANE" = win32-qemu ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    echo "wine: the 32-bit half of $WINEPREFIX was not set up" >&2
    return 1
  fi
  # The .reg file is written in GBK: regedit reads REGEDIT4 files in the ANSI
  # code page, and the font names are Chinese.  The keys are under
  # HKCU\Software, which 32-bit and 64-bit programs share.
  local reg="$WINEPREFIX/tallowick.reg"
  iconv -f UTF-8 -t GBK "$TW_SCRIPTS/wine-settings.reg" > "$reg"
  "$TW_WINE_SETUP" regedit /S "$reg" >/dev/null 2>&1
  "$TW_WINESERVER" -w || true
  touch "$stamp"
}

tw_wineserver_start() {
  "$TW_WINESERVER" -p &
  TW_WINESERVER_PID=$!
  "$TW_WINE_SETUP" cmd /c exit >/dev/null 2>&1 || true
}

tw_lane_start() {  # LANE
  tw_wine_env "$1" || return 1
  tw_prefix_init || return 1
  # CTest starts every test program through this launcher (see
  # tests/CMakeLists.txt), so that a build folder's tests run under the Wine
  # of the lane last started on it.
  mkdir -p "$TW_BUILD"
  printf '#!/bin/sh\nexec "%s" "$@"\n' "$TW_WINE" > "$TW_BUILD/wine-launcher.new"
  chmod +x "$TW_BUILD/wine-launcher.new"
  mv -f "$TW_BUILD/wine-launcher.new" "$TW_BUILD/wine-launcher"
  tw_wineserver_start
}

tw_lane_stop() {
  if [ -n "$TW_WINESERVER_PID" ]; then
    "$TW_WINESERVER" -k >/dev/null 2>&1 || true
    kill "$TW_WINESERVER_PID" 2>/dev/null || true
    wait "$TW_WINESERVER_PID" 2>/dev/null || true
    TW_WINESERVER_PID=""
  fi
}

# Starts a trivial 32-bit program of our own, which starts a second one, in
# the current lane: a loader that prints its version may still be unable to
# start a process.
tw_probe32() {
  local dir="$TW_BUILD_ROOT/probe32" src="$TW_SCRIPTS/probe32.c"
  local exe="$dir/probe32.exe"
  mkdir -p "$dir"
  if [ ! "$exe" -nt "$src" ]; then
    i686-w64-mingw32-gcc-posix -O2 -s -o "$exe.new" "$src" && mv -f "$exe.new" "$exe" || return 1
  fi
  local rc=0
  timeout 180 "$TW_WINE" "$exe" >/dev/null 2>&1 || rc=$?
  [ "$rc" -eq 32 ]
}

tw_run32_pick() {
  TW_RUN32=""
  local lane
  for lane in win32 win32-qemu; do
    if [ "$lane" = win32 ]; then
      tw_kernel_runs_32bit || continue
    elif [ ! -x "$TW_QEMU" ]; then
      continue
    fi
    if tw_lane_start "$lane" && tw_probe32; then
      TW_RUN32=$lane
    fi
    tw_lane_stop
    [ -n "$TW_RUN32" ] && return 0
  done
  return 1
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

tw_cleanup() {
  tw_lane_stop
  if [ -n "$TW_XVFB_PID" ]; then
    kill "$TW_XVFB_PID" 2>/dev/null || true
    wait "$TW_XVFB_PID" 2>/dev/null || true
    TW_XVFB_PID=""
  fi
}
