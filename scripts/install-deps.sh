#!/usr/bin/env bash
# Installs what the builds and tests need on Debian 12. Idempotent: it only
# touches apt when a package is missing.
set -euo pipefail

native_pkgs=(
  build-essential cmake pkg-config git
  libfreetype-dev libfontconfig-dev libpng-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-ipafont-gothic xfonts-shinonome fonts-misaki xfonts-mplus
  libx11-dev libxext-dev libxrandr-dev
  xvfb xauth xdotool x11-utils imagemagick openbox weston xwayland
  g++-mingw-w64-i686 mingw-w64-i686-dev
  wine wine32 locales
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

# Wine shows the game's ANSI texts right only under a code-page-932 locale.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf8$'; then
  if ! grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ja_JP.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
