#!/usr/bin/env bash
# Installing the packages over the one kerulino package of before (program
# in /usr/bin, data beside it in the same package), then removing and
# purging them, leaves the player's save where it was, byte for byte. dpkg
# works on a root folder of its own, never on this machine's system; it
# needs root to give the files their owners (skipped otherwise).
# Usage: upgrade_keeps_save.sh <native build folder> <source folder>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: dpkg into a root folder needs root"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$work/cpack.log")"
version=$(dpkg-parsechangelog -l "$source/packaging/linux/changelog" -SVersion)
arch=$(dpkg --print-architecture)

# The package of before, as it was laid out: kerulino 1.0 alone.
old=$work/old
mkdir -p "$old/DEBIAN" "$old/usr/bin" "$old/usr/share/kerulino" "$old/usr/share/doc/kerulino"
cp "$build/game/kerulino" "$old/usr/bin/"
cp "$build"/game/{Frame.kr,Button.kr,Pelko.kr,Back.bmp} "$old/usr/share/kerulino/"
cp "$source/packaging/linux/copyright" "$old/usr/share/doc/kerulino/"
cat >"$old/DEBIAN/control" <<EOF
Package: kerulino
Version: 1.0
Architecture: $arch
Section: x11
Priority: optional
Maintainer: Rindoma <games@kerulino.example.org>
Description: small desktop virtual-pet game with a Japanese interface
 The package as it was before the data had one of their own.
EOF
dpkg-deb --root-owner-group -b "$old" "$work/kerulino_1.0_$arch.deb" >/dev/null

# A root folder with an empty dpkg database, and a player in it with a save.
root=$work/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
saves=$root/home/player/.local/share/kerulino
mkdir -p "$saves"
head -c 48 /dev/urandom >"$saves/SaveData.dat"
cp "$saves/SaveData.dat" "$work/save.before"
save_kept() {
  cmp -s "$saves/SaveData.dat" "$work/save.before" || fail "the save changed or went after $1"
  [ "$(find "$root/home" -type f | wc -l)" = 1 ] || fail "files in the home after $1: $(find "$root/home" -type f)"
}
run_dpkg() {
  dpkg --root="$root" --force-depends --force-script-chrootless --log=/dev/null "$@" >>"$work/dpkg.log" 2>&1 ||
    fail "dpkg $*: $(cat "$work/dpkg.log")"
}
installed() { dpkg-query --root="$root" -W -f '${Package} ${Version} ${Status}\n' 2>/dev/null | grep ' install ok installed$' | cut -d' ' -f1,2 | sort | xargs; }

run_dpkg -i "$work/kerulino_1.0_$arch.deb"
[ -x "$root/usr/bin/kerulino" ] || fail "the old package did not install"
save_kept "installing the old package"

# The data first, as apt orders them (deconfiguring what they break): their
# files are still the old kerulino's.
run_dpkg --auto-deconfigure -i "$work/out/kerulino-data_${version}_all.deb" "$work/out/kerulino_${version}_$arch.deb"
[ "$(installed)" = "kerulino $version kerulino-data $version" ] || fail "installed after the upgrade: $(installed)"
[ ! -e "$root/usr/bin/kerulino" ] || fail "the upgrade left /usr/bin/kerulino"
[ -x "$root/usr/games/kerulino" ] || fail "the upgrade did not install /usr/games/kerulino"
[ "$(dpkg --root="$root" -S /usr/share/kerulino/Pelko.kr)" = "kerulino-data: /usr/share/kerulino/Pelko.kr" ] ||
  fail "Pelko.kr belongs to $(dpkg --root="$root" -S /usr/share/kerulino/Pelko.kr)"
save_kept "the upgrade"

run_dpkg -r kerulino kerulino-data
[ -z "$(installed)" ] || fail "still installed after removal: $(installed)"
if [ -e "$root/usr/games/kerulino" ] || [ -e "$root/usr/share/kerulino" ]; then fail "removal left the game's files"; fi
save_kept "removal"
run_dpkg -P kerulino kerulino-data
save_kept "purging"
echo "the save stayed through installing kerulino 1.0, upgrading to kerulino $version with kerulino-data, removal and purge"
