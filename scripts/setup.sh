#!/usr/bin/env bash
# Installs what Tallowick's build, run and tests need on Debian 12.  gcc and
# qemu-user-static serve machines whose kernel executes only 64-bit code:
# there 32-bit Wine runs under qemu-i386 (see winenv.sh).
# Idempotent: when everything is already there it only checks and returns.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

for p in cmake make g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 \
         g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
         wine wine32:i386 wine64 xvfb xdotool imagemagick fonts-wqy-zenhei locales googletest \
         x11-utils python3-pil gcc; do
  have_pkg "$p" || need+=("$p")
done
# Installed on its own, without the packages it recommends: those would bring
# binfmt-support, which registers emulators with the kernel for every program
# on the machine.  The test scripts start qemu-i386-static by name instead.
need_plain=()
have_pkg qemu-user-static || need_plain+=(qemu-user-static)

if [ $(( ${#need[@]} + ${#need_plain[@]} )) -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "setup: installing ${need[*]} ${need_plain[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -q
  [ ${#need[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${need[@]}"
  [ ${#need_plain[@]} -eq 0 ] ||
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${need_plain[@]}"
fi

# The ANSI code page of the Wine prefix follows LANG: zh_CN.UTF-8 gives 936.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "setup: generating the zh_CN.UTF-8 locale"
  if [ -f /etc/locale.gen ] && grep -q '^# *zh_CN.UTF-8' /etc/locale.gen; then
    $SUDO sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^zh_CN.UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'zh_CN.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
