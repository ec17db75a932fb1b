#!/usr/bin/env bash
# Installs what is missing, builds Tallowick and its tests, and runs every
# test under Wine on a virtual display.  Exit status: 0 when all tests pass.
#
# The product is the 32-bit build (build/win32); its tests always run.  Where
# the kernel executes 32-bit code they run under 32-bit Wine, and that is all.
# Where it executes only 64-bit code they run under 32-bit Wine emulated by
# qemu-i386, and the 64-bit build (build/win64) is tested as well, under
# 64-bit Wine at native speed.  Which way 32-bit code runs is found by
# starting a small 32-bit program.
#
# TALLOWICK_QUICK (for a developer's loop) builds and tests one build only:
#   1      the one that runs at native speed (32-bit where the kernel runs it,
#          else 64-bit)
#   win32  the 32-bit build, emulated where it must be
#   win32-qemu  the 32-bit build emulated by qemu-i386 even where the
#          kernel runs it: what CI sees on a kernel that executes only
#          64-bit code
#   win64  the 64-bit build
# Arguments go to ctest (e.g. -R host_tests).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/winenv.sh"
started=$SECONDS

"$ROOT/scripts/setup.sh"
trap tw_cleanup EXIT
tw_xvfb_start

quick="${TALLOWICK_QUICK:-}"
lanes=()
if [ "$quick" = win32-qemu ]; then
  lanes=(win32-qemu)
elif [ "$quick" = 1 ] && ! tw_kernel_runs_32bit; then
  lanes=(win64)
elif [ "$quick" = win64 ]; then
  lanes=(win64)
elif tw_run32_pick; then
  case "$quick" in
    "") lanes=("$TW_RUN32"); [ "$TW_RUN32" = win32-qemu ] && lanes+=(win64) ;;
    1 | win32) lanes=("$TW_RUN32") ;;
    *) echo "test: TALLOWICK_QUICK is 1, win32, win32-qemu or win64" >&2; exit 2 ;;
  esac
else
  echo "test: no way to start 32-bit Windows programs here: the kernel does not execute" \
       "32-bit code and 32-bit Wine under qemu-i386-static does not start either" >&2
  exit 1
fi

for lane in "${lanes[@]}"; do
  arch=win32
  [ "$lane" = win64 ] && arch=win64
  echo "test: building $arch"
  tw_build "$arch" -DTALLOWICK_TESTS=ON
done
built=$SECONDS

status=0
summary=()
total_passed=0
total_failed=0
for lane in "${lanes[@]}"; do
  echo
  echo "test: running $(tw_lane_describe "$lane")"
  lane_started=$SECONDS
  tw_lane_start "$lane"
  log="$TW_BUILD/ctest-$lane.log"
  # GUI tests share one display and one pointer: they run one at a time.
  lane_status=0
  ctest --test-dir "$TW_BUILD" --output-on-failure --no-tests=error "$@" 2>&1 | tee "$log" || lane_status=1
  tw_lane_stop
  # "100% tests passed, 0 tests failed out of 12"
  line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)"
  if [ -n "$line" ]; then
    failed="$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")"
    count="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")"
    passed=$(( count - failed ))
  else
    passed=0
    failed=1
    lane_status=1
  fi
  [ "$lane_status" -eq 0 ] || status=1
  total_passed=$(( total_passed + passed ))
  total_failed=$(( total_failed + failed ))
  summary+=("test: $passed passed, $failed failed in $(( SECONDS - lane_started )) s: $(tw_lane_describe "$lane")")
done

echo
printf '%s\n' "${summary[@]}"
echo "test: $(( SECONDS - started )) s in all, of which $(( built - started )) s set-up and builds"
echo "tests: $total_passed passed, $total_failed failed"
exit "$status"
