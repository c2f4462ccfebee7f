#!/usr/bin/env bash
# Kerulino.exe as a player gets it (dist/), under Wine on an X display in a
# Japanese locale, started from another folder: the greeting, the rounded
# 200 x 200 window, the caption's trembling title over its gradient, a drink
# click that changes the stage, and the exit question's Yes writing
# SaveData.dat.
# Usage: check_kerulino_exe.sh <dist folder> <folder for screenshots>
set -euo pipefail
dist=$(cd "$1" && pwd)
shots=$2
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)

# shellcheck source=tests/windows/program_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/program_windows.sh"
begin_check "$shots" exe
# Started from another folder, as a shortcut or a shell may: the program
# must find its files beside itself all the same.
mkdir "$work/game" "$work/elsewhere"
copy_game "$dist" "$work/game"
cd "$work/elsewhere"

# Waits until a program window of the given size shows; prints "id x y".
wait_window() {
  local width=$1 height=$2 what=$3 line
  for _ in $(seq 1 300); do
    line=$(program_windows | awk -v w="$width" -v h="$height" '$4 == w && $5 == h {print $1, $2, $3; exit}')
    if [ -n "$line" ]; then echo "$line"; return 0; fi
    sleep 0.2
  done
  fail "no $what window of $width x $height"
}

# A pixel of the screen as "r,g,b" (0..255).
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR == 2 {print $2}' | tr -d '()' | cut -d, -f1-3
}

# How many pixels of a rectangle differ between two screenshots.
changed_pixels() {
  convert "$1" -crop "$3" +repage crop-a.png
  convert "$2" -crop "$3" +repage crop-b.png
  compare -metric AE crop-a.png crop-b.png null: 2>&1 || true
}

WINEDEBUG=-all wine "$work/game/Kerulino.exe" >/dev/null 2>&1 &
pid=$!

# A new creature is greeted first, in a 224 x 272 dialog whose OK button is
# centred 6 pixels above its bottom edge.
read -r _ gx gy < <(wait_window 224 272 "greeting")
sleep 3
import -window root "$shots/wine-greeting.png"
click_at $((gx + 112)) $((gy + 272 - 22))

# The main window: its region leaves exactly the 200 x 200 client area, with
# rounded corners, on the black root window.
sleep 5
import -window root "$shots/wine-main.png"
box=$(convert "$shots/wine-main.png" -crop 400x400+0+0 +repage -fuzz 1% -trim -format '%w %h %X %Y' info:)
read -r bw bh bx by <<<"$box"
bx=${bx#+}
by=${by#+}
if [ "$bw" != 200 ] || [ "$bh" != 200 ]; then fail "the visible window is $bw x $bh, not 200 x 200"; fi
for corner in "$bx $by" "$((bx + 199)) $by" "$bx $((by + 199))" "$((bx + 199)) $((by + 199))"; do
  # shellcheck disable=SC2086
  [ "$(pixel "$shots/wine-main.png" $corner)" = "0,0,0" ] || fail "corner $corner is not cut away"
done
for edge in "$((bx + 100)) $by" "$bx $((by + 100))"; do
  # shellcheck disable=SC2086
  [ "$(pixel "$shots/wine-main.png" $edge)" != "0,0,0" ] || fail "edge point $edge shows nothing"
done
echo "main window client area at $bx,$by: 200 x 200, rounded"

# The caption's title trembles over its gradient: in no tick does a
# character stand on a black box (the strip's text area is client
# 5..143 x 16..36; neither the gradient nor the text is black there).
for tick in 1 2 3 4 5; do
  import -window root caption.png
  black=$(convert caption.png -crop "138x20+$((bx + 5))+$((by + 16))" +repage -fuzz 4% -fill white +opaque black \
    -fill black -opaque black -negate -format '%[fx:round(mean * w * h)]' info:)
  [ "$black" = 0 ] || { cp caption.png "$shots/wine-caption-black.png"; fail "tick $tick: $black black pixels in the caption"; }
  sleep 0.3
done
echo "caption: the title over its gradient in 5 ticks"

# The drink button (client 138..186 x 161..189): the care buttons turn
# disabled and the creature starts drinking.
cp "$shots/wine-main.png" before.png
click_at $((bx + 162)) $((by + 175))
sleep 0.5
xdotool mousemove $((bx + 70)) $((by + 100))
sleep 0.3
import -window root "$shots/wine-drink.png"
training=$(changed_pixels before.png "$shots/wine-drink.png" "48x28+$((bx + 138))+$((by + 41))")
stage=$(changed_pixels before.png "$shots/wine-drink.png" "112x112+$((bx + 15))+$((by + 42))")
[ "${training%%.*}" -gt 0 ] || fail "the training button did not change after the drink click"
[ "${stage%%.*}" -gt 0 ] || fail "the stage did not change after the drink click"
echo "drink click: $training pixels of the training button and $stage of the stage changed"

# Exit: the window goes, the question comes; Yes is the left button. Without
# a window manager Wine takes a few seconds to hide a window.
sleep 3
main_id=$(program_windows | awk '{print $1; exit}')
click_at $((bx + 185)) $((by + 26))
question=
for _ in $(seq 1 150); do
  question=$(program_windows | awk -v main="$main_id" '$1 != main {print; exit}')
  [ -n "$question" ] && break
  sleep 0.2
done
[ -n "$question" ] || fail "no exit question"
program_windows | awk -v main="$main_id" '$1 == main {found = 1} END {exit found}' ||
  fail "the main window still shows during the exit question"
sleep 3
import -window root "$shots/wine-exit-question.png"
answer_yes_and_wait "$question"

[ ! -e SaveData.dat ] || fail "SaveData.dat was written into the folder the program was started from"
save=$work/game/SaveData.dat
[ -f "$save" ] || fail "no SaveData.dat beside Kerulino.exe"
size=$(stat -c %s "$save")
[ "$size" = 48 ] || fail "SaveData.dat has $size bytes"
cmp -s -n 4 -i 0:4 "$save" "$work/game/Pelko.kr" || fail "SaveData.dat does not start with the data stamp"
echo "SaveData.dat beside Kerulino.exe: 48 bytes starting with the data stamp"
