#!/usr/bin/env bash
# `cmake --install` into a staging folder: the layout, the icons, and the
# installed program (games/kerulino) started from a read-only copy and
# another folder, which must read its data from share/kerulino/ and save
# under XDG_DATA_HOME. Then the build's own game folder, copied and started
# from another folder, which must stay portable: the save beside the
# program. Needs an X display.
# Usage: install_and_start.sh <build folder> <folder for screenshots>
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
shots=$2
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
work=$(mktemp -d)
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null
expected="usr/games/kerulino
usr/share/applications/org.example.kerulino.desktop
usr/share/doc/kerulino-data/changelog.Debian.gz
usr/share/doc/kerulino-data/copyright
usr/share/doc/kerulino/changelog.Debian.gz
usr/share/doc/kerulino/copyright
usr/share/icons/hicolor/128x128/apps/org.example.kerulino.png
usr/share/icons/hicolor/16x16/apps/org.example.kerulino.png
usr/share/icons/hicolor/256x256/apps/org.example.kerulino.png
usr/share/icons/hicolor/32x32/apps/org.example.kerulino.png
usr/share/icons/hicolor/48x48/apps/org.example.kerulino.png
usr/share/icons/hicolor/64x64/apps/org.example.kerulino.png
usr/share/kerulino/Back.bmp
usr/share/kerulino/Button.kr
usr/share/kerulino/Frame.kr
usr/share/kerulino/Pelko.kr
usr/share/man/man6/kerulino.6.gz
usr/share/metainfo/org.example.kerulino.metainfo.xml"
got=$(cd "$work/stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$got" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$got"))"
echo "installed: $(echo "$got" | wc -l) files as expected"

# Each icon is a drawn icon, as drawn or enlarged pixel for pixel: 16 and 48
# are drawn at their size, the others come from the 32-pixel one.
icons=$work/stage/usr/share/icons/hicolor
for pair in 16:icon110 32:icon108 48:icon48 64:icon108 128:icon108 256:icon108; do
  size=${pair%%:*}
  drawn=$build/generated/${pair#*:}.png
  png=$icons/${size}x${size}/apps/org.example.kerulino.png
  [ "$(identify -format '%w %h' "$png")" = "$size $size" ] || fail "the $size pixel icon is $(identify -format '%w x %h' "$png")"
  convert "$drawn" -filter point -resize "${size}x${size}" "$work/expected.png"
  differ=$(compare -metric AE "$work/expected.png" "$png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "the $size pixel icon is not its drawn icon enlarged ($differ pixels differ)"
done
echo "icons: 16 to 256 pixels, each its drawn icon enlarged pixel for pixel"
cp "$icons/256x256/apps/org.example.kerulino.png" "$shots/icon-256.png"

# The installed program from a read-only copy, started from another folder.
cp -a "$work/stage" "$work/readonly"
chmod -R a-w "$work/readonly"
mkdir "$work/elsewhere" "$work/xdg"
XDG_DATA_HOME=$work/xdg bash "$here/start_and_save.sh" "$work/readonly/usr/games/kerulino" "$work/elsewhere" "$shots/installed"
save=$work/xdg/kerulino/SaveData.dat
[ -f "$save" ] || fail "no SaveData.dat under XDG_DATA_HOME/kerulino/: $(cd "$work" && find . -name SaveData.dat)"
[ "$(stat -c %s "$save")" = 48 ] || fail "SaveData.dat has $(stat -c %s "$save") bytes"
cmp -s -n 4 -i 0:4 "$save" "$work/readonly/usr/share/kerulino/Pelko.kr" ||
  fail "SaveData.dat does not carry the installed Pelko.kr's stamp"
[ "$(cd "$work" && find . -name 'SaveData.*' | wc -l)" = 1 ] || fail "save files elsewhere: $(cd "$work" && find . -name 'SaveData.*')"
[ "$(stat -c %a "$work/xdg/kerulino")" = 700 ] || fail "XDG_DATA_HOME/kerulino/ was made with mode $(stat -c %a "$work/xdg/kerulino"), not 700"
echo "installed copy: data from share/kerulino/, SaveData.dat in XDG_DATA_HOME/kerulino/ (a folder of mode 700)"

# Without XDG_DATA_HOME the save goes to ~/.local/share/kerulino/.
mkdir "$work/home"
(unset XDG_DATA_HOME; HOME=$work/home bash "$here/start_and_save.sh" "$work/readonly/usr/games/kerulino" "$work/elsewhere" "$shots/installed-home")
[ -f "$work/home/.local/share/kerulino/SaveData.dat" ] || fail "no SaveData.dat in ~/.local/share/kerulino/"
echo "installed copy without XDG_DATA_HOME: SaveData.dat in ~/.local/share/kerulino/"

# The build's game folder, copied: portable, whatever the current folder.
mkdir "$work/portable" "$work/xdg2"
cp "$build"/game/kerulino "$build"/game/Frame.kr "$build"/game/Button.kr "$build"/game/Pelko.kr \
   "$build"/game/Back.bmp "$work/portable/"
XDG_DATA_HOME=$work/xdg2 bash "$here/start_and_save.sh" "$work/portable/kerulino" "$work/elsewhere" "$shots/portable"
[ -f "$work/portable/SaveData.dat" ] || fail "the portable copy did not save beside itself"
[ ! -e "$work/elsewhere/SaveData.dat" ] || fail "the portable copy saved into the folder it was started from"
[ -z "$(ls -A "$work/xdg2")" ] || fail "the portable copy wrote under XDG_DATA_HOME"
echo "portable copy started elsewhere: data and SaveData.dat beside the program"
