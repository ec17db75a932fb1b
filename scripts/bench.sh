#!/usr/bin/env bash
# Installs what is missing, builds Tallowick and its benchmarks like the test
# command, and runs every benchmark of bench/ (each NAME_bench.cpp) under
# Wine on a virtual display, one after the other.  Each prints its table and
# its figures as name=value lines; the figures of all of them are repeated
# at the end.  Exit status: 0 when every benchmark ran to its end.
#
# Benchmarks compare times measured in one run, so they run where the code
# runs at native speed: the 32-bit build (the product) where the kernel
# executes 32-bit code, else the 64-bit build.  TALLOWICK_BENCH chooses:
#   win32  the 32-bit build, emulated by qemu-i386 where it must be (its
#          ratios then also measure the emulator)
#   win64  the 64-bit build
# Arguments, when given, name the benchmarks to run (e.g. recomposite_bench).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/winenv.sh"

"$ROOT/scripts/setup.sh"
trap tw_cleanup EXIT
tw_xvfb_start

choice="${TALLOWICK_BENCH:-}"
lane=""
case "$choice" in
  "")
    if tw_kernel_runs_32bit && tw_run32_pick && [ "$TW_RUN32" = win32 ]; then lane=win32; else lane=win64; fi ;;
  win64) lane=win64 ;;
  win32)
    if ! tw_run32_pick; then
      echo "bench: no way to start 32-bit Windows programs here" >&2
      exit 1
    fi
    lane=$TW_RUN32 ;;
  *) echo "bench: TALLOWICK_BENCH is win32 or win64" >&2; exit 2 ;;
esac
arch=win32
[ "$lane" = win64 ] && arch=win64

if [ $# -gt 0 ]; then
  benches=("$@")
else
  benches=()
  for source in "$ROOT"/bench/*_bench.cpp; do
    benches+=("$(basename "$source" .cpp)")
  done
fi

echo "bench: building $arch"
tw_build "$arch" -DTALLOWICK_TESTS=ON

echo
echo "bench: running on $(tw_lane_describe "$lane")"
tw_lane_start "$lane"
status=0
figures=()
for bench in "${benches[@]}"; do
  exe="$TW_BUILD/bench/$bench.exe"
  echo
  echo "== $bench"
  if [ ! -f "$exe" ]; then
    echo "bench: $exe was not built" >&2
    status=1
    continue
  fi
  log="$TW_BUILD/bench/$bench.log"
  # Wine's console output ends its lines with CR LF.
  set +e
  (cd "$TW_BUILD/bench" && "$TW_WINE" "$exe") 2>&1 | tr -d '\r' | tee "$log"
  rc=${PIPESTATUS[0]}
  set -e
  if [ "$rc" -ne 0 ]; then
    echo "bench: $bench ended with $rc" >&2
    status=1
  fi
  while IFS= read -r line; do figures+=("$bench: $line"); done < <(grep -E '^[a-z0-9_]+=' "$log" || true)
done
tw_lane_stop

echo
echo "bench: figures"
printf '%s\n' "${figures[@]}"
exit "$status"
