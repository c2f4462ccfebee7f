#!/usr/bin/env bash
# Kerulino.exe's save and single instance under Wine: a second copy leaves at
# once; two copies started together leave one running; a save through a
# linked SaveData.dat replaces the link's target and keeps the link, past a
# temporary name planted as a link; saves killed at random moments leave the
# old or the new record. Usage: check_saves_under_wine.sh <dist folder> [kills]
set -euo pipefail
dist=$(cd "$1" && pwd)
kills=${2:-5}

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "${BASH_SOURCE[0]}")/program_windows.sh"
game=$work/game
mkdir -p "$game" "$work/elsewhere"
copy_game "$dist" "$game"
cd "$game"

# A save of an adult creature at 48, 32 whose intellect is $1 (hex).
record() {
  head -c 8 Pelko.kr | tail -c 4
  printf '\x30\x00\x00\x00\x20\x00\x00\x00\x00'
  head -c 24 /dev/zero
  # shellcheck disable=SC2059  # $1 is the first byte's two hex digits
  printf "\\x$1\\x29\\x2a\\x50\\x5a\\x14\\x03\\x32\\x07\\x09\\x00"
}
intellect_of() { od -An -tu1 -j 37 -N 1 "$1" | tr -d ' '; }

# Starts a copy in the background; its process id in $started.
start() {
  WINEDEBUG=-all wine Kerulino.exe >/dev/null 2>&1 &
  started=$!
  pids+=("$started")
}

# Waits for the main window (no greeting: a save is there) and prints the
# client area's top-left corner on the screen.
main_corner() {
  local box bw bh bx by
  for _ in $(seq 1 150); do
    if [ -n "$(program_windows)" ]; then
      sleep 2
      import -window root "$work/shot.png"
      box=$(convert "$work/shot.png" -crop 400x400+0+0 +repage -fuzz 1% -trim -format '%w %h %X %Y' info:)
      read -r bw bh bx by <<<"$box"
      [ "$bw" = 200 ] && [ "$bh" = 200 ] && { echo "${bx#+} ${by#+}"; return 0; }
    fi
    sleep 0.2
  done
  fail "no main window"
}

# Kills the given copies and waits until Wine has let go of them.
stop() {
  local p
  for p in "$@"; do kill -9 "$p" 2>/dev/null || true; done
  for p in "$@"; do wait "$p" 2>/dev/null || true; done
  wineserver -w 2>/dev/null || true
}

# ---- a linked save, a planted temporary name, and a second copy --------------
record 28 >"$work/elsewhere/mine.dat"
ln -s "$work/elsewhere/mine.dat" SaveData.dat
echo keep >"$work/bystander.txt"
ln -s "$work/bystander.txt" "$work/elsewhere/SaveData.tmp"
start
first=$started
read -r bx by < <(main_corner)
status=0
WINEDEBUG=-all timeout 60 wine Kerulino.exe >/dev/null 2>&1 || status=$?
[ "$status" != 124 ] || fail "a second copy kept running beside the first"
[ "$status" = 0 ] || fail "the second copy ended with $status"
echo "second copy: left at once with 0"

record 63 >"$work/elsewhere/mine.dat"  # intellect 99, which the save must overwrite
xdotool mousemove $((bx + 26)) $((by + 175)) && sleep 0.3 && xdotool click 1
for _ in $(seq 1 50); do
  [ "$(intellect_of "$work/elsewhere/mine.dat")" = 40 ] && break
  sleep 0.2
done
[ -L SaveData.dat ] || fail "the linked SaveData.dat was replaced by a file"
[ "$(intellect_of "$work/elsewhere/mine.dat")" = 40 ] || fail "the link's target did not get the record"
[ "$(stat -c %s "$work/elsewhere/mine.dat")" = 48 ] || fail "the link's target is not 48 bytes"
[ "$(cat "$work/bystander.txt")" = keep ] || fail "the save wrote through the planted SaveData.tmp link"
[ -z "$(find "$game" "$work/elsewhere" -type f -name 'SaveData.tmp*')" ] || fail "a temporary file stayed"
echo "linked save: the target took the record, the link and the bystander stayed"
stop "$first"

# ---- two copies started together -------------------------------------------------
rm -f SaveData.dat
record 28 >SaveData.dat
for round in 1 2 3; do
  start
  a=$started
  start
  b=$started
  read -r _ _ < <(main_corner)
  sleep 3
  alive=0
  for p in "$a" "$b"; do kill -0 "$p" 2>/dev/null && alive=$((alive + 1)); done
  [ "$alive" = 1 ] || fail "round $round: $alive copies running"
  stop "$a" "$b"
done
echo "two copies started together, 3 rounds: one ran each time"

# ---- saves killed at random moments ----------------------------------------------
old=0 new=0
for k in $(seq 1 "$kills"); do
  record 28 >SaveData.dat  # loaded: intellect 40, the new record
  start
  pid=$started
  read -r bx by < <(main_corner)
  record 63 >SaveData.dat  # the old record: intellect 99
  xdotool mousemove $((bx + 26)) $((by + 175))
  sleep 0.3
  # The kill comes 0 to 90 ms after the click starts, around the save.
  (sleep "0.0$((RANDOM % 10))" && kill -9 "$pid" 2>/dev/null) &
  killer=$!
  xdotool click 1
  wait "$killer" || true
  stop "$pid"
  [ -f SaveData.dat ] || fail "kill $k: no SaveData.dat"
  [ "$(stat -c %s SaveData.dat)" = 48 ] || fail "kill $k: SaveData.dat is not 48 bytes"
  case $(intellect_of SaveData.dat) in
    99) old=$((old + 1)) ;;
    40) new=$((new + 1)) ;;
    *) fail "kill $k: SaveData.dat holds neither record" ;;
  esac
done
echo "kills during saving under Wine: $kills kills, old $old, new $new, lost 0"
