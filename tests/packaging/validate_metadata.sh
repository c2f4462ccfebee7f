#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as a software centre reads
# them from the installed files: both validators and AppStream's compose
# without a warning, and the metainfo holding what a software centre shows
# (short summaries, captioned screenshots that are the README's pictures,
# the release with its notes, the developer, the content rating, the icon
# named by the application's id).
# Usage: validate_metadata.sh <native build folder> <source folder>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
id=org.example.kerulino
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
desktop=$stage/usr/share/applications/$id.desktop
metainfo=$stage/usr/share/metainfo/$id.metainfo.xml

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
grep -qx 'Exec=kerulino' "$desktop" || fail "the desktop entry does not start kerulino"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not named by the id"
grep -qx "StartupWMClass=kerulino" "$desktop" || fail "the desktop entry does not claim the windows of class kerulino"

# AppStream's remarks: none but one. Debian 12's AppStream (0.16) does not
# know <developer> yet and says so as information.
known='unknown-tag developer'
check_remarks() {
  local what=$1 log=$2 remarks
  remarks=$(grep -E '^ *[EWIP]: ' "$log" || true)
  remarks=$(grep -vE "^ *I: .*($known)" <<<"$remarks" || true)
  [ -z "$remarks" ] || fail "$what has remarks: $remarks"
}
appstreamcli validate --pedantic --no-net --no-color "$metainfo" >"$work/validate.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/validate.log")"
check_remarks "appstreamcli validate" "$work/validate.log"
appstreamcli validate-tree --pedantic --no-net --no-color "$stage" >"$work/tree.log" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/tree.log")"
check_remarks "appstreamcli validate-tree" "$work/tree.log"
appstreamcli compose --no-net --no-color --print-report=full --origin=kerulino --result-root="$work/catalog" \
  "$stage" >"$work/compose.raw" 2>&1 || fail "appstreamcli compose: $(cat "$work/compose.raw")"
# Its report is coloured whatever it is told.
sed 's/\x1b\[[0-9;]*m//g' "$work/compose.raw" >"$work/compose.log"
remarks=$(sed -n '/^Overview of generated hints/,$p' "$work/compose.log" | grep -E '^ *[EWIP]: ' |
  grep -vE '^ *I: asv-unknown-tag' || true)
[ -z "$remarks" ] || fail "appstreamcli compose has remarks: $(cat "$work/compose.log")"
# shellcheck disable=SC2016  # the backquotes are appstreamcli's own, not a command
[ "$(grep -c 'asv-unknown-tag' "$work/compose.log")" = "$(grep -cE '^ *`:[0-9]+` - developer$' "$work/compose.log")" ] ||
  fail "appstreamcli compose finds an unknown tag: $(cat "$work/compose.log")"
catalog=$(zcat "$work"/catalog/usr/share/swcatalog/xml/kerulino.xml.gz)
grep -q "<id>$id</id>" <<<"$catalog" || fail "the composed catalog lacks the game"
for size in 48 64 128; do
  grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">$id.png</icon>" <<<"$catalog" ||
    fail "the composed catalog has no $size pixel icon"
done
echo "desktop-file-validate, appstreamcli validate, validate-tree and compose: no remarks but <developer> unknown to AppStream $(appstreamcli --version | awk '{print $NF}')"

# What a software centre shows, read with XPath.
query() { xmllint --xpath "$1" "$metainfo" 2>/dev/null || true; }
for lang in en ja; do
  if [ $lang = en ]; then sel='not(@xml:lang)'; else sel="@xml:lang='ja'"; fi
  summary=$(query "string(/component/summary[$sel])")
  [ -n "$summary" ] || fail "no $lang summary"
  [ "${#summary}" -le 35 ] || fail "the $lang summary has ${#summary} characters: $summary"
done
for path in "/component/developer/@id" "/component/developer/name" "/component/launchable[@type='desktop-id']" \
  "/component/provides/binary" "/component/content_rating[@type='oars-1.1']" "/component/icon[@type='stock']" \
  "/component/releases/release[@version='1.0']/description/p"; do
  [ "$(query "count($path)")" -ge 1 ] || fail "the metainfo lacks $path"
done
[ "$(query "string(/component/launchable)")" = "$id.desktop" ] || fail "the metainfo does not launch the desktop entry"
[ "$(query "string(/component/provides/binary)")" = kerulino ] || fail "the metainfo does not provide kerulino"
[ "$(query "string(/component/icon[@type='stock'])")" = "$id" ] || fail "the metainfo's icon is not named by the id"
[ "$(query "string(/component/developer/name)")" = Rindoma ] || fail "the developer is not the maker"
for size in 16 32 48 64 128 256; do
  [ -f "$stage/usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no $size pixel icon named $id"
done

# Every screenshot: a caption in both languages, and one of the README's
# pictures, at its true size, under the release's own address.
shots=$(query "count(/component/screenshots/screenshot)")
[ "$shots" -ge 1 ] || fail "no screenshots"
[ "$(query "count(/component/screenshots/screenshot[@type='default'])")" = 1 ] || fail "not one default screenshot"
for i in $(seq 1 "$shots"); do
  s="/component/screenshots/screenshot[$i]"
  [ -n "$(query "string($s/caption[not(@xml:lang)])")" ] || fail "screenshot $i has no caption"
  [ -n "$(query "string($s/caption[@xml:lang='ja'])")" ] || fail "screenshot $i has no Japanese caption"
  url=$(query "string($s/image)")
  [[ "$url" == https://kerulino.example.org/screenshots/1.0/*.png ]] || fail "screenshot $i is at $url"
  picture=$source/docs/screenshots/$(basename "$url")
  [ -f "$picture" ] || fail "screenshot $i, $(basename "$url"), is none of docs/screenshots/"
  size="$(query "string($s/image/@width)") $(query "string($s/image/@height)")"
  [ "$size" = "$(identify -format '%w %h' "$picture")" ] || fail "screenshot $i is said to be $size"
done
echo "metainfo: summaries of at most 35 characters, $shots captioned screenshots from docs/screenshots/, release 1.0 with notes, developer, content rating, icon $id"
