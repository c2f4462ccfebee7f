#!/usr/bin/env bash
# The Debian packages as a player downloads them: kerulino (the program) and
# kerulino-data (the data every architecture shares), their files, fields
# and dependencies, the program's hardening, and lintian at its most
# pedantic without the tags of a game packed against Debian's rules.
# Usage: check_deb.sh <native build folder> <source folder>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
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
game=$work/out/kerulino_${version}_$arch.deb
data=$work/out/kerulino-data_${version}_all.deb
if [ ! -f "$game" ] || [ ! -f "$data" ]; then fail "packages made: $(cd "$work/out" && ls ./*.deb)"; fi

files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort; }
icons=""
for size in 128 16 256 32 48 64; do
  icons+="./usr/share/icons/hicolor/${size}x$size/apps/org.example.kerulino.png
"
done
expected_game="./usr/games/kerulino
./usr/share/applications/org.example.kerulino.desktop
./usr/share/doc/kerulino/changelog.Debian.gz
./usr/share/doc/kerulino/copyright
${icons}./usr/share/man/man6/kerulino.6.gz
./usr/share/metainfo/org.example.kerulino.metainfo.xml"
expected_data="./usr/share/doc/kerulino-data/changelog.Debian.gz
./usr/share/doc/kerulino-data/copyright
./usr/share/kerulino/Back.bmp
./usr/share/kerulino/Button.kr
./usr/share/kerulino/Frame.kr
./usr/share/kerulino/Pelko.kr"
for pair in "$game:$expected_game" "$data:$expected_data"; do
  deb=${pair%%:*}
  expected=${pair#*:}
  got=$(files "$deb")
  [ "$got" = "$expected" ] || fail "$(basename "$deb") files differ:
$(diff <(echo "$expected") <(echo "$got"))"
  dpkg-deb -c "$deb" | awk '$2 != "root/root" {bad = 1} END {exit bad}' || fail "$(basename "$deb"): files not owned by root"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "$(basename "$deb") is in section $(dpkg-deb -f "$deb" Section)"
done
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "kerulino-data is for $(dpkg-deb -f "$data" Architecture)"
echo "kerulino: $(files "$game" | wc -l) files; kerulino-data: $(files "$data" | wc -l) files; both in games"

depends=$(dpkg-deb -f "$game" Depends)
# No libfontconfig1: the program loads it only when the gothic is not where
# fonts-ipafont-gothic installs it, which the package depends on.
for need in "kerulino-data (= $version)" libfreetype6 libc6 libx11-6 libxext6 libxrandr2 fonts-ipafont-gothic fonts-misaki; do
  [[ ", $depends," == *", $need"[\ ,]* ]] || fail "Depends lacks $need: $depends"
done
# The display is the game's own on libX11: no toolkit, sound, bus or Wayland.
if grep -qiE 'sdl|pulse|asound|pipewire|dbus|wayland' <<<"$depends"; then
  fail "Depends names a library the game does not use: $depends"
fi
recommends=$(dpkg-deb -f "$game" Recommends)
for want in xfonts-shinonome xfonts-mplus; do
  [[ "$recommends" == *"$want"* ]] || fail "Recommends lacks $want: $recommends"
done
[ -z "$(dpkg-deb -f "$data" Depends)" ] || fail "kerulino-data depends on $(dpkg-deb -f "$data" Depends)"
echo "Depends: $depends"
echo "Recommends: $recommends"

# The data are the build's own.
dpkg-deb -x "$data" "$work/unpacked"
dpkg-deb -x "$game" "$work/unpacked"
for f in Frame.kr Button.kr Pelko.kr Back.bmp; do
  cmp -s "$build/game/$f" "$work/unpacked/usr/share/kerulino/$f" || fail "$f differs from the build's"
done

# Hardened as dpkg-buildflags asks, without the compiler's notes.
program=$work/unpacked/usr/games/kerulino
dynamic=$(readelf -d "$program")
segments=$(readelf -lW "$program")
sections=$(readelf -SW "$program")
imports=$(nm -D "$program")
grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || fail "the program is not bound at start (-z now)"
grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "the program is no PIE"
grep -q GNU_RELRO <<<"$segments" || fail "the program has no read-only relocations (-z relro)"
grep -q ' U __stack_chk_fail' <<<"$imports" || fail "the program has no stack protector"
grep -q ' U __.*_chk@' <<<"$imports" || fail "the program calls no fortified functions"
! grep -qE '\] \.comment ' <<<"$sections" || fail "the program keeps its .comment section"
echo "program: PIE, bound at start, read-only relocations, stack protector, fortified calls, no .comment"

# Debian's own check, at its most pedantic. None of these may show: the
# tags of a game packed against the rules for games, of a build without
# the hardening flags, or of an unstripped program.
lintian_log=$work/lintian.log
lintian -EvIL +pedantic --allow-root "$game" "$data" >"$lintian_log" 2>&1 || fail "lintian: $(cat "$lintian_log")"
remarks=$(grep -E '^[EWIPX]:' "$lintian_log" || true)
banned='hardening-no-|binary-has-unneeded-section|arch-dep-package-has-big-usr-share|package-section-games-but-contains-no-game|package-section-games-but-has-usr-bin|games-package-should-be-section-games|debian-changelog-file-missing|binary-without-manpage|unstripped-binary-or-object'
if grep -E "$banned" <<<"$remarks"; then fail "lintian has the tags above"; fi
if grep -E '^[EW]:' <<<"$remarks"; then fail "lintian has errors or warnings"; fi
echo "lintian -EvIL +pedantic: ${remarks:-no remarks}"
