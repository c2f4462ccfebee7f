#!/usr/bin/env bash
# Runs the cross builds' CTest suites under Wine on an X server of their own
# (with-own-x.sh), one after the other in one Wine prefix, a 64-bit one that
# runs both Kerulino.exe builds. The screen is large enough for the game's
# windows at three times their size. The checks start in a Japanese locale;
# those of other locales set their own.
# Usage: wine-ctest.sh <cross build folder>...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 <cross build folder>..." >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
WINEPREFIX=${WINEPREFIX:-$(dirname "$here")/build/wineprefix}
export WINEPREFIX
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
unset KERULINO_SCALE
trap 'wineserver -k 2>/dev/null || true' EXIT

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  bash "$here/with-own-x.sh" -- wineboot -i >/dev/null 2>&1 || true
fi
run_suites() {
  local status=0 build
  for build in "$@"; do
    echo "-- $build"
    ctest --test-dir "$build" --output-on-failure || status=1
  done
  return $status
}
export -f run_suites
bash "$here/with-own-x.sh" 2048x1536x24 -- bash -c 'run_suites "$@"' run_suites "$@"
