#!/usr/bin/env bash
# Installs what the builds and test suites need on a fresh Debian machine.
# Safe to run again: it only installs what is missing.
set -euo pipefail

need=()
pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev googletest libbenchmark-dev
      lld llvm nlohmann-json3-dev libcli11-dev clang-format-14 clang-tidy-14 g++-mingw-w64-i686 binutils-mingw-w64-i686
      wine wine32:i386 xvfb xauth x11-apps imagemagick fonts-wqy-microhei locales python3 librsvg2-bin)
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

if [ ${#need[@]} -gt 0 ]; then
  echo "install-deps: installing ${need[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# Wine takes its ANSI code page from the locale: the plug-in's texts are CP950.
if ! locale -a 2>/dev/null | grep -qi '^zh_TW\.utf8$'; then
  echo "install-deps: generating zh_TW.UTF-8"
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *zh_TW.UTF-8 UTF-8/zh_TW.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^zh_TW.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_TW.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  else
    $SUDO localedef -i zh_TW -f UTF-8 zh_TW.UTF-8
  fi
fi
