#!/usr/bin/env bash
# Runs the cross builds' CTest suites under Wine on a private Xvfb display
# (a number nobody uses; Xvfb picks it), one after the other in one Wine
# prefix, a 64-bit one that runs both Kerulino.exe builds. The screen is large
# enough for the game's windows at three times their size. The checks start
# in a Japanese locale; those of other locales set their own.
# Usage: wine-ctest.sh <cross build folder>...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 <cross build folder>..." >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
unset KERULINO_SCALE

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 2048x1536x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$fifo"
rm -f "$fifo"
export DISPLAY=:$number
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
fi
status=0
for build in "$@"; do
  echo "-- $build"
  ctest --test-dir "$build" --output-on-failure || status=1
done
exit $status
