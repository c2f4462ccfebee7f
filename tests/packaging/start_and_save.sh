#!/usr/bin/env bash
# Starts a Linux kerulino on the X display from a folder of our own, answers
# the greeting, clicks save and ends the game without a second save; prints
# nothing on success. The caller checks where SaveData.dat went.
# Usage: start_and_save.sh <program> <folder to start from> <screenshot prefix>
set -euo pipefail
program=$1
start_in=$2
shots=$3
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

log=$(mktemp)
fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots-failure.png" 2>/dev/null || true
  if [ -s "$log" ]; then sed 's/^/program: /' "$log" >&2; fi
  exit 1
}

# Whether the program still runs (an ended one stays a zombie until waited
# for, which kill -0 does not tell apart).
running() {
  local state
  state=$(ps -o stat= -p "$pid" 2>/dev/null) || return 1
  [[ "$state" != Z* ]]
}

# The visible top-level windows of the program, as "id x y width height".
program_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    # shellcheck disable=SC2153  # WIDTH and HEIGHT come from the eval above
    echo "$id $X $Y $WIDTH $HEIGHT"
  done
}

# Waits until a program window of the given size shows; prints "id x y".
wait_window() {
  local width=$1 height=$2 what=$3 line
  for _ in $(seq 1 150); do
    line=$(program_windows | awk -v w="$width" -v h="$height" '$4 == w && $5 == h {print $1, $2, $3; exit}')
    if [ -n "$line" ]; then echo "$line"; return 0; fi
    running || fail "the program ended while waiting for the $what"
    sleep 0.2
  done
  fail "no $what window of $width x $height"
}

# Waits until a program window other than the given one shows; prints
# "id x y width height".
wait_dialog() {
  local except=$1 what=$2 line
  for _ in $(seq 1 150); do
    line=$(program_windows | awk -v main="$except" '$1 != main {print; exit}')
    if [ -n "$line" ]; then echo "$line"; return 0; fi
    running || fail "the program ended while waiting for the $what"
    sleep 0.2
  done
  fail "no $what"
}

# Waits until no program window but the given one shows.
wait_gone() {
  local except=$1 what=$2
  for _ in $(seq 1 100); do
    [ -z "$(program_windows | awk -v main="$except" '$1 != main')" ] && return 0
    sleep 0.1
  done
  fail "the $what did not close"
}

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
}

# The single-instance lock lives in the runtime folder: a private one keeps
# this copy apart from any other game running on the machine.
runtime=$(mktemp -d)
chmod 700 "$runtime"
(cd "$start_in" && XDG_RUNTIME_DIR=$runtime KERULINO_LOCK_DIR=$runtime exec "$program" >"$log" 2>&1) &
pid=$!

# The greeting of a new creature, 224 x 272, OK centred near its foot.
read -r _ gx gy < <(wait_window 224 272 "greeting")
sleep 0.5
import -window root "$shots-greeting.png"
click_at $((gx + 112)) $((gy + 272 - 22))

# The main window's 200 x 200 client area lies inside its outer frame.
read -r main_id _ _ < <(wait_window 206 225 "main")
sleep 1
import -window root "$shots-main.png"
box=$(convert "$shots-main.png" -crop 400x400+0+0 +repage -fuzz 1% -trim -format '%w %h %X %Y' info:)
read -r bw bh bx by <<<"$box"
bx=${bx#+}
by=${by#+}
if [ "$bw" != 200 ] || [ "$bh" != 200 ]; then fail "the visible window is $bw x $bh, not 200 x 200"; fi

# Save (client 26, 175): the message says it is done.
click_at $((bx + 26)) $((by + 175))
read -r _ sx sy sw sh < <(wait_dialog "$main_id" "saved message")
sleep 0.3
import -window root "$shots-saved.png"
click_at $((sx + sw / 2)) $((sy + sh - 22))
wait_gone "$main_id" "saved message"

# Exit (client 185, 26), and No to saving again.
click_at $((bx + 185)) $((by + 26))
read -r _ qx qy qw qh < <(wait_dialog "$main_id" "exit question")
sleep 0.3
click_at $((qx + qw / 2 + 36)) $((qy + qh - 22))
for _ in $(seq 1 100); do
  running || break
  sleep 0.1
done
running && fail "the program did not end after No"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "the program ended with status $status"
rm -rf "$runtime" "$log"
