#!/usr/bin/env bash
# Kerulino.exe under Wine told to close by another program (WM_CLOSE): the
# window goes, the save question comes instead of an abrupt end, and Yes
# writes SaveData.dat before the program ends.
# Usage: check_close_request.sh <dist folder> <folder for screenshots> <post_close.exe>
set -euo pipefail
dist=$(cd "$1" && pwd)
mkdir -p "$2"
shots=$(cd "$2" && pwd)
closer=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")

# shellcheck source=tests/windows/program_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/program_windows.sh"
begin_check "$shots" close
copy_game "$dist" "$work"
cd "$work"

WINEDEBUG=-all wine Kerulino.exe >/dev/null 2>&1 &
pid=$!

# The greeting (224 x 272, OK centred 6 pixels above its bottom edge).
greeting=
for _ in $(seq 1 300); do
  greeting=$(program_windows | awk '$4 == 224 && $5 == 272 {print $2, $3; exit}')
  [ -n "$greeting" ] && break
  sleep 0.2
done
[ -n "$greeting" ] || fail "no greeting"
read -r gx gy <<<"$greeting"
sleep 3
click_at $((gx + 112)) $((gy + 272 - 22))
sleep 5
main_id=$(program_windows | awk '{print $1; exit}')
[ -n "$main_id" ] || fail "no main window after the greeting"

request_close "$closer" "$main_id"
sleep 3
program_windows | awk -v main="$main_id" '$1 == main {found = 1} END {exit found}' ||
  fail "the main window still shows during the save question"
import -window root "$shots/wine-close-question.png"
answer_yes_and_wait "$question"

[ -f SaveData.dat ] || fail "Yes after a close request wrote no SaveData.dat"
size=$(stat -c %s SaveData.dat)
[ "$size" = 48 ] || fail "SaveData.dat has $size bytes"
echo "a close request asked about saving, and Yes wrote 48 bytes"
