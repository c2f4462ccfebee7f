#!/usr/bin/env bash
# Kerulino.exe started a second time under Wine, on a desktop with a window
# manager: the second copy leaves, and the running game, minimised before,
# is restored and has the focus. Usage: check_second_start.sh <dist folder> <shots>
set -euo pipefail
dist=$(cd "$1" && pwd)
mkdir -p "$2"
shots=$(cd "$2" && pwd)

# shellcheck source=tests/windows/program_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/program_windows.sh"
begin_check "$shots" second-start
wm=
extra_cleanup() {
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
  wineserver -k 2>/dev/null || true
}
copy_game "$dist" "$work"
cd "$work"
write_save 48 32

openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 1 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
sleep 0.5

WINEDEBUG=-all wine Kerulino.exe >/dev/null 2>&1 &
pid=$!
main_id=
for _ in $(seq 1 300); do
  main_id=$(program_windows | awk '{print $1; exit}')
  [ -n "$main_id" ] && break
  sleep 0.2
done
[ -n "$main_id" ] || fail "no main window"
sleep 2

wm_state() { xprop -id "$main_id" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'; }
xdotool windowactivate --sync "$main_id" >/dev/null 2>&1 || true
xdotool key space  # the game's own minimise key
for _ in $(seq 1 50); do
  [ "$(wm_state)" = Iconic ] && break
  sleep 0.1
done
[ "$(wm_state)" = Iconic ] || fail "the space bar did not minimise the game (state $(wm_state))"

WINEDEBUG=-all timeout 60 wine Kerulino.exe >/dev/null 2>&1 || fail "the second copy did not leave cleanly"
kill -0 "$pid" 2>/dev/null || fail "the running game ended"
for _ in $(seq 1 50); do
  [ "$(wm_state)" = Normal ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$main_id" ] && break
  sleep 0.1
done
[ "$(wm_state)" = Normal ] || fail "the running game stayed minimised (state $(wm_state))"
[ "$(xdotool getactivewindow 2>/dev/null)" = "$main_id" ] || fail "the running game did not get the focus"
import -window root "$shots/wine-second-start.png"
echo "a second start restored the minimised game and gave it the focus"
