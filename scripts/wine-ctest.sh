#!/usr/bin/env bash
# Runs the cross build's CTest suite under Wine on a private Xvfb display, in
# a Japanese locale (Wine shows ANSI texts right only with code page 932).
set -euo pipefail
build=${1:?build folder}
WINEPREFIX="$(cd "$build" && pwd)/wineprefix"
export WINEPREFIX
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  bash "$(dirname "$0")/with-own-x.sh" -- wineboot -i >/dev/null 2>&1 || true
fi
bash "$(dirname "$0")/with-own-x.sh" 1024x768x24 -- ctest --test-dir "$build" --output-on-failure
