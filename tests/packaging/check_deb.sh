#!/usr/bin/env bash
# The Debian package as a player downloads it: its files, its declared
# dependencies, and lintian without errors.
# Usage: check_deb.sh <native build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/out/*.deb)
[ "$(basename "$deb")" = kerulino_1.0_amd64.deb ] || [ "$(basename "$deb")" = "kerulino_1.0_$(dpkg --print-architecture).deb" ] ||
  fail "package named $(basename "$deb")"

expected="./usr/bin/kerulino
./usr/share/applications/org.example.kerulino.desktop
./usr/share/doc/kerulino/changelog.gz
./usr/share/doc/kerulino/copyright
./usr/share/icons/hicolor/128x128/apps/kerulino.png
./usr/share/icons/hicolor/16x16/apps/kerulino.png
./usr/share/icons/hicolor/256x256/apps/kerulino.png
./usr/share/icons/hicolor/32x32/apps/kerulino.png
./usr/share/icons/hicolor/48x48/apps/kerulino.png
./usr/share/icons/hicolor/64x64/apps/kerulino.png
./usr/share/kerulino/Back.bmp
./usr/share/kerulino/Button.kr
./usr/share/kerulino/Frame.kr
./usr/share/kerulino/Pelko.kr
./usr/share/man/man6/kerulino.6.gz
./usr/share/metainfo/org.example.kerulino.metainfo.xml"
got=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
[ "$got" = "$expected" ] || fail "package files differ:
$(diff <(echo "$expected") <(echo "$got"))"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $2 != "root/root" {bad = 1} END {exit bad}' || fail "files not owned by root"
echo "package files: $(echo "$got" | wc -l), as expected"

depends=$(dpkg-deb -f "$deb" Depends)
# No libfontconfig1: the program loads it only when the gothic is not where
# fonts-ipafont-gothic installs it, which the package depends on.
for need in libx11-6 libxext6 libxrandr2 libfreetype6 libc6 fonts-ipafont-gothic fonts-misaki; do
  [[ ", $depends," == *", $need"[\ ,]* ]] || fail "Depends lacks $need: $depends"
done
# The display is the game's own on libX11: no toolkit, sound, bus or Wayland.
if grep -qiE 'sdl|pulse|asound|pipewire|dbus|wayland' <<<"$depends"; then
  fail "Depends names a library the game does not use: $depends"
fi
recommends=$(dpkg-deb -f "$deb" Recommends)
for want in xfonts-shinonome xfonts-mplus; do
  [[ "$recommends" == *"$want"* ]] || fail "Recommends lacks $want: $recommends"
done
echo "Depends: $depends"
echo "Recommends: $recommends"

# The data are the build's own.
dpkg-deb -x "$deb" "$work/unpacked"
for f in Frame.kr Button.kr Pelko.kr Back.bmp; do
  cmp -s "$build/game/$f" "$work/unpacked/usr/share/kerulino/$f" || fail "$f differs from the build's"
done

out=$(lintian --fail-on error --allow-root "$deb" 2>&1) || fail "lintian: $out"
if grep -q '^E:' <<<"$out"; then fail "lintian errors: $out"; fi
echo "lintian: ${out:-no remarks}"
