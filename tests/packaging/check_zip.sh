#!/usr/bin/env bash
# The Windows zip as a player downloads it: one folder holding Kerulino.exe,
# the four data files and a short Japanese readme in Shift-JIS with Windows
# line ends.
# Usage: check_zip.sh <Windows build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$work/cpack.log")"
# Kerulino-1.0-win32 or, from the 64-bit build, Kerulino-1.0-win64.
name=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
zip=$work/out/$name.zip
[ -f "$zip" ] || fail "no $name.zip: $(ls "$work/out")"

expected="$name/Back.bmp
$name/Button.kr
$name/Frame.kr
$name/Kerulino.exe
$name/Pelko.kr
$name/readme.txt"
got=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
[ "$got" = "$expected" ] || fail "zip files differ:
$(diff <(echo "$expected") <(echo "$got"))"
unzip -l "$zip"

unzip -q "$zip" -d "$work/unpacked"
folder=$work/unpacked/$name
for f in Frame.kr Button.kr Pelko.kr Back.bmp; do
  cmp -s "$build/game/$f" "$folder/$f" || fail "$f differs from the build's"
done
head -c 2 "$folder/Kerulino.exe" | grep -q '^MZ' || fail "Kerulino.exe is not a Windows program"

readme=$folder/readme.txt
text=$(iconv -f CP932 -t UTF-8 "$readme") || fail "readme.txt is not Shift-JIS"
lines=$(wc -l <"$readme")
crlf=$(grep -c $'\r$' "$readme" || true)
[ "$lines" = "$crlf" ] || fail "readme.txt: $crlf of $lines lines end in CR LF"
# The buttons by the words they carry, and the save to take along to a new
# version's folder.
for part in "もちぽこりん" "Kerulino.exe" "SaveData.dat" "https://kerulino.example.org/" \
  "とれーにんぐ・おべんきょう・ゆうわくする・ほめる・のめー" "SaveData.dat を新しいフォルダ"; do
  grep -qF "$part" <<<"$text" || fail "readme.txt does not mention $part"
done
echo "readme.txt: $lines lines of Shift-JIS with CR LF"
