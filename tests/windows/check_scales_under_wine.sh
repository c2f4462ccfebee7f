#!/usr/bin/env bash
# Kerulino.exe at display scales, under Wine with the prefix's LogPixels set
# to each dpi given (the first one 96, the 1x reference), in one locale. At
# every scale: the greeting and the main window come N times as large (N from
# the dpi by the Linux build's rule), each button answers the pointer over its
# own picture, the drink click works, a caption drag moves the window with the
# pointer, taking back the exit question brings the window back wholly painted
# (the same as before it), and Yes saves the window's place in 1x
# coordinates. Above 1x the greeting, the main window and every button's
# picture equal the 1x ones enlarged pixel for pixel, outside what moves on its
# own (the captions' trembling titles, the creature's stage).
# Usage: check_scales_under_wine.sh <dist folder> <folder for screenshots> <locale> <dpi>...
set -euo pipefail
dist=$(cd "$1" && pwd)
mkdir -p "$2"
shots=$(cd "$2" && pwd)
export LANG=$3 LC_ALL=$3
shift 3
[ "$1" = 96 ] || { echo "the first dpi must be 96, the reference" >&2; exit 2; }

work=$(mktemp -d)
pid=
set_dpi() {
  local key
  for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 || fail "LogPixels could not be set"
  done
  # Taken at the next start of the prefix.
  wineserver -k 2>/dev/null || true
}
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  set_dpi 96 || true
  rm -rf "$work"
}
trap cleanup EXIT
failure_shot="$shots/scales-failure.png"
. "$(dirname "${BASH_SOURCE[0]}")/program_windows.sh"
name=${LANG%%.*}

# The buttons, in client coordinates: name left top right bottom. The caption
# strip's three are given by their inner part, away from the strip's title.
buttons="minimise 145 20 157 32
stay-on-top 162 20 174 32
exit 179 20 191 32
training 138 41 186 69
study 138 71 186 99
charm 138 101 186 129
praise 138 131 186 159
drink 138 161 186 189
save 12 161 40 189
restart 42 161 70 189
collection 72 161 100 189
info 102 161 130 189"

# A crop of the screen (x y width height) into a file.
grab() { import -window root -crop "$4x$5+$2+$3" +repage "$1"; }

# Paints the rectangles (1x client coordinates "l t r b", each scaled by n)
# black in a picture of the main window, for what moves on its own.
masked() {
  local picture=$1 n=$2 out=$3 draw="" l t r b
  shift 3
  while [ $# -gt 0 ]; do
    read -r l t r b <<<"$1"
    draw="$draw rectangle $((l * n)),$((t * n)) $((r * n - 1)),$((b * n - 1))"
    shift
  done
  convert "$picture" -fill black -draw "$draw" "$out"
}
moving_parts=("5 16 195 36" "15 42 127 154")  # the caption strip, the creature's stage
gauges=("16 5 64 16" "136 5 184 16")           # they change as time goes by

differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Fails unless the picture at scale n equals the 1x one enlarged n times.
same_enlarged() {
  local what=$1 one=$2 big=$3 n=$4 d
  convert "$one" -filter point -resize "$((n * 100))%" "$work/enlarged.png"
  d=$(differing "$work/enlarged.png" "$big")
  [ "$d" = 0 ] || fail "$what at ${n}x: $d pixels differ from the 1x one enlarged"
}

for dpi in "$@"; do
  n=$(((dpi + 48) / 96))
  [ "$n" -ge 1 ] || n=1
  [ "$n" -le 4 ] || n=4
  set_dpi "$dpi"
  rm -rf "${work:?}"/*
  copy_game "$dist" "$work/"
  cd "$work"
  wine Kerulino.exe >/dev/null 2>&1 &
  pid=$!

  read -r _ gx gy < <(wait_window $((224 * n)) $((272 * n)) "greeting")
  sleep 3
  grab "$work/greeting.png" "$gx" "$gy" $((224 * n)) $((272 * n))
  # The greeting's caption strip trembles.
  convert "$work/greeting.png" -fill black -draw "rectangle 0,0 $((224 * n - 1)),$((24 * n - 1))" \
    "$shots/scales-$name-$dpi-greeting.png"
  click_at $((gx + 112 * n)) $((gy + (272 - 22) * n))

  read -r main bx by < <(wait_main_window "$n")
  grab "$shots/scales-$name-$dpi-main.png" "$bx" "$by" $((200 * n)) $((200 * n))
  masked "$shots/scales-$name-$dpi-main.png" "$n" "$work/main-still.png" "${moving_parts[@]}"
  cp "$work/main-still.png" "$shots/scales-$name-$dpi-main-still.png"

  # Each button shows its pointed-at picture where it is drawn.
  while read -r button l t r b; do
    xdotool mousemove $((bx + (l + r) * n / 2)) $((by + (t + b) * n / 2))
    sleep 0.4
    grab "$shots/scales-$name-$dpi-button-$button.png" $((bx + l * n)) $((by + t * n)) $(((r - l) * n)) $(((b - t) * n))
  done <<<"$buttons"
  xdotool mousemove $((bx + 70 * n)) $((by + 100 * n))
  sleep 0.3

  if [ "$dpi" != "$1" ]; then
    same_enlarged "the greeting" "$shots/scales-$name-$1-greeting.png" "$shots/scales-$name-$dpi-greeting.png" "$n"
    same_enlarged "the main window" "$shots/scales-$name-$1-main-still.png" "$shots/scales-$name-$dpi-main-still.png" "$n"
    while read -r button _; do
      same_enlarged "the $button button" "$shots/scales-$name-$1-button-$button.png" \
        "$shots/scales-$name-$dpi-button-$button.png" "$n"
    done <<<"$buttons"
  fi
  # A pointed-at button differs from its resting picture: the pointer landed.
  while read -r button l t r b; do
    convert "$shots/scales-$name-$dpi-main.png" -crop "$(((r - l) * n))x$(((b - t) * n))+$((l * n))+$((t * n))" +repage "$work/resting.png"
    [ "$(differing "$work/resting.png" "$shots/scales-$name-$dpi-button-$button.png")" != 0 ] ||
      fail "the $button button at ${n}x did not answer the pointer"
  done <<<"$buttons"

  # The exit question taken back: the window comes back as it went.
  sleep 1
  grab "$work/before-question.png" "$bx" "$by" $((200 * n)) $((200 * n))
  click_at $((bx + 185 * n)) $((by + 26 * n))
  question=
  for _ in $(seq 1 150); do
    question=$(program_windows | awk -v main="$main" '$1 != main {print; exit}')
    [ -n "$question" ] && break
    sleep 0.2
  done
  [ -n "$question" ] || fail "no exit question at ${n}x"
  sleep 2
  # Without a window manager the keys go to the window under the pointer.
  read -r _ qx qy qw qh <<<"$question"
  xdotool mousemove $((qx + qw / 2)) $((qy + 8))
  sleep 0.3
  xdotool key Escape
  read -r _ _ _ < <(wait_main_window "$n")
  sleep 1
  grab "$shots/scales-$name-$dpi-taken-back.png" "$bx" "$by" $((200 * n)) $((200 * n))
  masked "$work/before-question.png" "$n" "$work/before-still.png" "${moving_parts[@]}" "${gauges[@]}"
  masked "$shots/scales-$name-$dpi-taken-back.png" "$n" "$work/back-still.png" "${moving_parts[@]}" "${gauges[@]}"
  d=$(differing "$work/before-still.png" "$work/back-still.png")
  [ "$d" = 0 ] || fail "after the exit question was taken back at ${n}x, $d pixels of the window differ from before"

  # The drink click: the care buttons turn disabled.
  grab "$work/before-drink.png" "$bx" "$by" $((200 * n)) $((200 * n))
  click_at $((bx + 162 * n)) $((by + 175 * n))
  sleep 0.5
  xdotool mousemove $((bx + 70 * n)) $((by + 100 * n))
  sleep 0.3
  grab "$work/after-drink.png" "$bx" "$by" $((200 * n)) $((200 * n))
  training_area="$((48 * n))x$((28 * n))+$((138 * n))+$((41 * n))"
  convert "$work/before-drink.png" -crop "$training_area" +repage "$work/training-before.png"
  convert "$work/after-drink.png" -crop "$training_area" +repage "$work/training-after.png"
  training=$(differing "$work/training-before.png" "$work/training-after.png")
  [ "${training%%.*}" -gt 0 ] || fail "the drink click at ${n}x changed nothing"

  # A caption drag by 30, 20 (1x) moves the window with the pointer.
  xdotool mousemove $((bx + 60 * n)) $((by + 26 * n))
  sleep 0.2
  xdotool mousedown 1
  for step in 1 2 3; do
    xdotool mousemove $((bx + (60 + 10 * step) * n)) $((by + (26 + 20 * step / 3) * n))
    sleep 0.2
  done
  xdotool mouseup 1
  sleep 0.5
  xdotool mousemove $((bx + 100 * n)) $((by + 120 * n))
  read -r _ nx ny < <(wait_main_window "$n")
  if [ "$nx" != $((bx + 30 * n)) ] || [ "$ny" != $((by + 20 * n)) ]; then
    fail "the drag at ${n}x moved the window from $bx,$by to $nx,$ny, not by $((30 * n)),$((20 * n))"
  fi
  bx=$nx
  by=$ny

  # Yes saves the place in 1x coordinates: the default 48, 32 moved by 30, 20.
  click_at $((bx + 185 * n)) $((by + 26 * n))
  question=
  for _ in $(seq 1 150); do
    question=$(program_windows | awk -v main="$main" '$1 != main {print; exit}')
    [ -n "$question" ] && break
    sleep 0.2
  done
  [ -n "$question" ] || fail "no exit question at ${n}x the second time"
  sleep 2
  answer_yes_and_wait "$question" "$n"
  [ "$(stat -c %s SaveData.dat 2>/dev/null)" = 48 ] || fail "no 48-byte SaveData.dat at ${n}x"
  place=$(od -An -td4 -j 4 -N 8 SaveData.dat | xargs)
  [ "$place" = "78 52" ] || fail "the save at ${n}x holds the place $place, not 78 52"
  cd /
  echo "$LANG at $dpi dpi (${n}x): pictures, buttons, drink, drag, a painted return and the 1x place all right"
done
