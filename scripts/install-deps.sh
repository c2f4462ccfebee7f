#!/usr/bin/env bash
# Installs what is missing on Debian 12, for one of the two README commands:
#   install-deps.sh run    building and playing the native game (run.sh)
#   install-deps.sh test   that, and what every build and test needs (test.sh)
# Idempotent: apt is touched only when a package is missing.
# --list prints the packages instead of installing them.
set -euo pipefail

usage() {
  echo "usage: install-deps.sh run|test [--list]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
purpose=$1
list_only=0
if [ $# -ge 2 ]; then
  [ "$2" = --list ] || usage
  list_only=1
fi

# The compiler, CMake and the game's own libraries and fonts.
run_pkgs=(
  build-essential
  cmake
  pkg-config
  libx11-dev
  libxext-dev
  libxrandr-dev
  libfreetype-dev
  libfontconfig-dev
  libpng-dev
  fonts-ipafont-gothic
  fonts-misaki
  xfonts-shinonome
  xfonts-mplus
)

# The tests: their frameworks, the sanitizers' and fuzzers' compiler, the
# X servers and compositors they start, the Windows cross build and Wine,
# the packaging validators and the source checks.
test_pkgs=(
  git
  libgtest-dev
  libgmock-dev
  googletest
  libbenchmark-dev
  clang
  libclang-rt-14-dev
  clang-format
  shellcheck
  xvfb
  xauth
  xdotool
  x11-utils
  imagemagick
  openbox
  weston
  xwayland
  g++-mingw-w64-i686
  mingw-w64-i686-dev
  g++-mingw-w64-x86-64
  mingw-w64-x86-64-dev
  wine
  wine32:i386
  wine64
  locales
  desktop-file-utils
  appstream
  appstream-compose
  dpkg-dev
  lintian
  libxml2-utils
  unzip
)

case $purpose in
  run) pkgs=("${run_pkgs[@]}") ;;
  test) pkgs=("${run_pkgs[@]}" "${test_pkgs[@]}") ;;
  *) usage ;;
esac
if [ $list_only -eq 1 ]; then
  printf '%s\n' "${pkgs[@]}"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# Wine runs the 32-bit Kerulino.exe: only the tests need i386 packages.
need_update=0
if [ "$purpose" = test ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  if [ ${#missing[@]} -gt 0 ]; then
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

# The Windows checks run Kerulino.exe in a Japanese (code page 932) and an
# English (code page 1252) locale.
if [ "$purpose" = test ]; then
  for wanted in ja_JP en_US; do
    if ! locale -a 2>/dev/null | grep -qi "^$wanted\.utf8$"; then
      if ! grep -q "^$wanted.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$wanted.UTF-8 UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
      fi
      "${sudo_cmd[@]}" locale-gen >/dev/null
    fi
  done
fi
