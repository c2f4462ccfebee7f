#!/usr/bin/env bash
# The two builds of Kerulino.exe share one 48-byte save: each reads what the
# other wrote (the window comes up at the saved place, no greeting) and
# writes the same record back.
# Usage: check_save_exchange_under_wine.sh <dist folder> <other dist folder>
set -euo pipefail
declare -A dists=([first]="$(cd "$1" && pwd)" [second]="$(cd "$2" && pwd)")

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "${BASH_SOURCE[0]}")/program_windows.sh"
for build in first second; do
  mkdir "$work/$build"
  dist=${dists[$build]}
  copy_game "$dist" "$work/$build/"
done
cmp -s "$work/first/Pelko.kr" "$work/second/Pelko.kr" || fail "the two builds carry different data"

# An adult at 48, 32 whose intellect is 40, seen in every collection mark.
{
  head -c 8 "$work/first/Pelko.kr" | tail -c 4
  printf '\x30\x00\x00\x00\x20\x00\x00\x00\x00'
  head -c 24 /dev/zero | tr '\0' '\1'
  printf '\x28\x29\x2a\x50\x5a\x14\x03\x32\x07\x09\x00'
} >"$work/record.dat"

# Starts the build in folder $1 with the save $2 beside it, checks that the
# window comes up at client corner $3, saves with the save button and leaves
# the written save in $4.
play() {
  cp "$2" "$work/$1/SaveData.dat"
  wine "$work/$1/Kerulino.exe" >/dev/null 2>&1 &
  pid=$!
  read -r _ bx by < <(wait_main_window 1)
  [ "$bx $by" = "$3" ] || fail "$1 build: the window is at $bx,$by, not at the saved $3"
  # A save puts a new file in the old one's place: its inode tells it was written.
  local before
  before=$(stat -c %i "$work/$1/SaveData.dat")
  click_at $((bx + 26)) $((by + 175))
  for _ in $(seq 1 50); do
    [ "$(stat -c %i "$work/$1/SaveData.dat" 2>/dev/null || true)" != "$before" ] && break
    sleep 0.2
  done
  [ "$(stat -c %i "$work/$1/SaveData.dat" 2>/dev/null || true)" != "$before" ] || fail "$1 build: the save button wrote nothing"
  sleep 0.5
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  [ "$(stat -c %s "$work/$1/SaveData.dat")" = 48 ] || fail "$1 build: the save is not 48 bytes"
  cp "$work/$1/SaveData.dat" "$4"
}

# The fields that the few seconds of play leave as they were: the stamp, the
# place, stay-on-top, the marks and the creature's intellect.
fixed_fields() { od -An -tx1 -N 38 "$1" | tr -d ' \n'; }

play first "$work/record.dat" "51 54" "$work/by-first.dat"
[ "$(fixed_fields "$work/by-first.dat")" = "$(fixed_fields "$work/record.dat")" ] ||
  fail "the first build wrote other fields than it read"
# Moved to 100, 60 for the other build to find.
printf '\x64\x00\x00\x00\x3c\x00\x00\x00' | dd of="$work/by-first.dat" bs=1 seek=4 conv=notrunc 2>/dev/null
play second "$work/by-first.dat" "103 82" "$work/by-second.dat"
[ "$(fixed_fields "$work/by-second.dat")" = "$(fixed_fields "$work/by-first.dat")" ] ||
  fail "the second build wrote other fields than the first one's save held"
play first "$work/by-second.dat" "103 82" "$work/again.dat"
echo "both builds read each other's 48-byte save and wrote the same fields back"
