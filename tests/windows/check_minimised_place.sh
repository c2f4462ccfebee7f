#!/usr/bin/env bash
# Kerulino.exe under Wine closed while minimised, at a logoff (WM_ENDSESSION)
# and by Yes to the exit question after a close request: the save keeps the
# place the window had before it was minimised, not the system's minimised
# place (-32000, -32000).
# Usage: check_minimised_place.sh <dist folder> <folder for screenshots> <post_close.exe> <send_to_game.exe>
set -euo pipefail
dist=$(cd "$1" && pwd)
mkdir -p "$2"
shots=$(cd "$2" && pwd)
closer=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
sender=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")

# shellcheck source=tests/windows/program_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/program_windows.sh"
begin_check "$shots" minimised
copy_game "$dist" "$work"
cd "$work"

place_of() { od -An -td4 -j 4 -N 8 "$1" | xargs; }

for route in end-session exit-yes; do
  write_save 300 200  # an adult creature at 300, 200
  WINEDEBUG=-all wine Kerulino.exe >/dev/null 2>&1 &
  pid=$!
  main=
  for _ in $(seq 1 150); do
    main=$(program_windows | head -n 1)
    [ -n "$main" ] && break
    sleep 0.2
  done
  [ -n "$main" ] || fail "$route: no main window"
  main_id=${main%% *}
  sleep 2
  WINEDEBUG=-all wine "$sender" minimise || fail "$route: the minimise could not be sent"
  sleep 2
  if [ $route = end-session ]; then
    WINEDEBUG=-all wine "$sender" end-session || fail "the session end was refused"
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end with the session"
    wait "$pid" || true
    pid=
  else
    request_close "$closer" "$main_id"
    sleep 2
    import -window root "$shots/wine-minimised-question.png"
    answer_yes_and_wait "$question"
  fi
  place=$(place_of SaveData.dat)
  [ "$place" = "300 200" ] || fail "$route while minimised saved the place $place"
  echo "$route while minimised kept the place $place"
done
