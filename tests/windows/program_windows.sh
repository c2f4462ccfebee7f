# shellcheck shell=bash
# Shared by the Wine checks of Kerulino.exe (sourced, not run): a check's
# scratch folder and clean-up, failing with a screenshot, the program's
# visible X windows, a click, and a save to start from.

# Begins the check named $2, whose screenshots go to folder $1: a scratch
# folder $work removed at the end, the program $pid ended first, a failure
# screenshot named after the check. A check with more to end defines
# extra_cleanup.
begin_check() {
  work=$(mktemp -d)
  pid=
  failure_shot="$1/$2-failure.png"
  trap end_check EXIT
}

end_check() {
  if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  if declare -F extra_cleanup >/dev/null; then extra_cleanup || true; fi
  rm -rf "$work"
}

# Copies the game from dist folder $1 into folder $2.
copy_game() {
  cp "$1"/Kerulino.exe "$1"/Frame.kr "$1"/Button.kr "$1"/Pelko.kr "$1"/Back.bmp "$2"/
}

# Fails the check; with failure_shot set, a screenshot of the screen goes there.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${failure_shot:-}" ]; then import -window root "$failure_shot" 2>/dev/null || true; fi
  exit 1
}

# The visible top-level X windows of the program, as "id x y width height".
program_windows() {
  local id
  for id in $(xdotool search --onlyvisible --class 'kerulino' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    echo "$id $X $Y $WIDTH $HEIGHT"
  done
}

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
}

# Sends the close request with program $1 (post_close.exe) to the game whose
# main window is $2 and waits for the save question that must follow; its
# "id x y width height" in $question. The game ($pid) must not just end.
request_close() {
  WINEDEBUG=-all wine "$1" || fail "the close request could not be sent"
  question=
  for _ in $(seq 1 150); do
    question=$(program_windows | awk -v main="$2" '$1 != main {print; exit}')
    [ -n "$question" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended at once on a close request"
    sleep 0.2
  done
  fail "no save question after the close request"
}

# Clicks Yes in the save question "id x y width height" (drawn at the given
# scale, 1 unless given) and waits until the program (pid) has ended, as Yes
# must end it.
answer_yes_and_wait() {
  local qx qy qw qh n=${2:-1}
  read -r _ qx qy qw qh <<<"$1"
  click_at $((qx + qw / 2 - 36 * n)) $((qy + qh - 22 * n))
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end after Yes"
  wait "$pid" || true
  pid=
}

# Waits until a program window of the given size shows; prints "id x y".
wait_window() {
  local w=$1 h=$2 what=$3 line
  for _ in $(seq 1 300); do
    line=$(program_windows | awk -v w="$w" -v h="$h" '$4 == w && $5 == h {print $1, $2, $3; exit}')
    if [ -n "$line" ]; then echo "$line"; return 0; fi
    sleep 0.2
  done
  fail "no $what window of $w x $h"
}

# Waits until the main window shows (after the greeting, or at once with a
# save) and prints "id x y": its X window and its client area's corner on the
# screen, found as the lit area of the screen's top-left part (the root is
# black). With a scale, the client area is that many times 200 pixels wide.
wait_main_window() {
  local side=$((200 * ${1:-1})) id box bw bh bx by shot
  shot=$(mktemp --suffix=.png)
  for _ in $(seq 1 150); do
    import -window root -crop "$((side * 2))x$((side * 2))+0+0" +repage "$shot"
    box=$(convert "$shot" -fuzz 1% -trim -format '%w %h %X %Y' info: 2>/dev/null || true)
    read -r bw bh bx by <<<"$box"
    if [ "$bw" = "$side" ] && [ "$bh" = "$side" ]; then
      bx=${bx#+}
      by=${by#+}
      # The program's window holding that corner.
      id=$(program_windows | awk -v x="$bx" -v y="$by" '$2 <= x && x < $2 + $4 && $3 <= y && y < $3 + $5 {print $1; exit}')
      if [ -n "$id" ]; then
        rm -f "$shot"
        echo "$id $bx $by"
        return 0
      fi
    fi
    sleep 0.3
  done
  rm -f "$shot"
  fail "no main window of $side x $side"
}

# Writes SaveData.dat: an adult creature at left $1, top $2, with the data
# stamp of the Pelko.kr in the current folder, so the game starts without its
# greeting.
write_save() {
  local place
  place=$(printf '\\x%02x\\x%02x\\x00\\x00\\x%02x\\x%02x\\x00\\x00\\x00' $(($1 & 255)) $(($1 >> 8)) $(($2 & 255)) $(($2 >> 8)))
  {
    head -c 8 Pelko.kr | tail -c 4
    printf '%b' "$place"
    head -c 24 /dev/zero
    printf '\x28\x29\x2a\x50\x5a\x14\x03\x32\x07\x09\x00'
  } >SaveData.dat
}
