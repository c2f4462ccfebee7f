#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators, and the
# metainfo names the desktop entry and the program that are installed.
# Usage: validate_metadata.sh <packaging/linux folder>
set -euo pipefail
dir=$1
desktop=$dir/org.example.kerulino.desktop
metainfo=$dir/org.example.kerulino.metainfo.xml
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $out"
echo "$out"
grep -q '<launchable type="desktop-id">org.example.kerulino.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch the desktop entry"
grep -q '<binary>kerulino</binary>' "$metainfo" || fail "the metainfo does not provide kerulino"
for tag in name summary p; do
  grep -q "<$tag xml:lang=\"ja\">" "$metainfo" || fail "no Japanese <$tag>"
done
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no content rating"
grep -qx 'Exec=kerulino' "$desktop" || fail "the desktop entry does not start kerulino"
grep -qx 'Icon=kerulino' "$desktop" || fail "the desktop entry does not show the kerulino icon"
grep -qx "StartupWMClass=kerulino" "$desktop" || fail "the desktop entry does not claim the windows of class kerulino"
echo "desktop entry and metainfo valid"
