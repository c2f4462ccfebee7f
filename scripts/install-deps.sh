#!/usr/bin/env bash
# Installs what the builds and tests need on Debian 12. Idempotent: it only
# touches apt when a package is missing.
set -euo pipefail

native_pkgs=(
  build-essential cmake pkg-config git
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-ipafont-gothic xfonts-shinonome fonts-misaki xfonts-mplus
  libx11-dev libxext-dev libxrandr-dev
  xvfb xauth xdotool x11-utils imagemagick openbox weston xwayland
  g++-mingw-w64-i686 mingw-w64-i686-dev g++-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine32 wine64 locales
  desktop-file-utils appstream dpkg-dev lintian unzip
  clang-format shellcheck
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

need_i386=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
  need_i386=1
fi

missing=()
for p in "${native_pkgs[@]}"; do
  name=$p
  [ "$p" = wine32 ] && name=wine32:i386
  if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
for i in "${!missing[@]}"; do [ "${missing[$i]}" = wine32 ] && missing[$i]=wine32:i386; done

if [ ${#missing[@]} -gt 0 ] || [ $need_i386 -eq 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  if [ ${#missing[@]} -gt 0 ]; then
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

# The Windows checks run Kerulino.exe in a Japanese (code page 932) and an
# English (code page 1252) locale.
for wanted in ja_JP en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^$wanted\.utf8$"; then
    if ! grep -q "^$wanted.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "$wanted.UTF-8 UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo_cmd[@]}" locale-gen >/dev/null
  fi
done
