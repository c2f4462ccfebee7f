#!/usr/bin/env bash
# Kerulino.exe moved onto a monitor of another scale: started at 96 dpi, the
# main window is told (WM_DPICHANGED, as Windows tells it) that it is now at
# 192 dpi and comes up twice as large where it was, pixel for pixel its 1x
# picture enlarged, its buttons answering the pointer; back at 96 dpi it is
# its 1x self again.
# Usage: check_dpi_change_under_wine.sh <dist folder> <folder for screenshots> <send_dpi_change.exe>
set -euo pipefail
dist=$(cd "$1" && pwd)
mkdir -p "$2"
shots=$(cd "$2" && pwd)
sender=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")

# shellcheck source=tests/windows/program_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/program_windows.sh"
begin_check "$shots" dpi-change
copy_game "$dist" "$work"
cd "$work"
write_save 48 32  # so that no greeting comes

# Everything but the trembling caption strip and the creature's stage.
still() {
  local n=$2
  convert "$1" -fill black -draw "rectangle $((5 * n)),$((16 * n)) $((195 * n - 1)),$((36 * n - 1))" \
    -draw "rectangle $((15 * n)),$((42 * n)) $((127 * n - 1)),$((154 * n - 1))" "$3"
}

unset KERULINO_SCALE
wine Kerulino.exe >/dev/null 2>&1 &
pid=$!
read -r _ bx by < <(wait_main_window 1)
import -window root -crop "200x200+$bx+$by" +repage "$shots/dpi-change-1x.png"
still "$shots/dpi-change-1x.png" 1 one.png

wine "$sender" 192 || fail "WM_DPICHANGED could not be sent"
read -r _ cx cy < <(wait_main_window 2)
[ "$cx $cy" = "$((bx * 2)) $((by * 2))" ] || [ "$cx $cy" = "$bx $by" ] ||
  fail "at 2x the window moved from $bx,$by to $cx,$cy"
sleep 1
import -window root -crop "400x400+$cx+$cy" +repage "$shots/dpi-change-2x.png"
still "$shots/dpi-change-2x.png" 2 two.png
convert one.png -filter point -resize 200% enlarged.png
d=$(compare -metric AE enlarged.png two.png null: 2>&1 || true)
[ "$d" = 0 ] || fail "after the change to 192 dpi, $d pixels differ from the 1x window enlarged"
# The drink button (client 138..186 x 161..189) answers the pointer at 2x.
xdotool mousemove $((cx + 162 * 2)) $((cy + 175 * 2))
sleep 0.5
import -window root -crop "96x56+$((cx + 276))+$((cy + 322))" +repage pointed.png
convert two.png -crop "96x56+276+322" +repage resting.png
d=$(compare -metric AE resting.png pointed.png null: 2>&1 || true)
[ "$d" != 0 ] || fail "after the change the drink button does not answer the pointer where it is drawn"
xdotool mousemove 0 0

wine "$sender" 96 || fail "WM_DPICHANGED could not be sent"
read -r _ dx dy < <(wait_main_window 1)
sleep 1
import -window root -crop "200x200+$dx+$dy" +repage back.png
still back.png 1 back-still.png
d=$(compare -metric AE one.png back-still.png null: 2>&1 || true)
[ "$d" = 0 ] || fail "back at 96 dpi, $d pixels differ from the 1x window"
echo "a change of monitor scale: 2x in place, pixel for pixel, and back to 1x"
