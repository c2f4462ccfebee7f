#!/usr/bin/env bash
# Kerulino.exe in a folder it may not write (unpacked under Program Files):
# the save beside it is still read, and saving writes
# %APPDATA%\Kerulino\SaveData.dat, leaving the folder as it was. Then the
# per-user save is the one read. As root the folder is made read-only by a
# read-only bind mount in a mount namespace of its own (root writes through
# permissions), which the whole Wine session runs in.
# Usage: check_read_only_folder_under_wine.sh <dist folder> <folder for screenshots>
set -euo pipefail
dist=$(cd "$1" && pwd)
mkdir -p "$2"
shots=$(cd "$2" && pwd)

if [ "${KERULINO_IN_READ_ONLY_NAMESPACE:-}" != 1 ]; then
  wineserver -k 2>/dev/null || true
  if [ "$(id -u)" = 0 ]; then
    status=0
    KERULINO_IN_READ_ONLY_NAMESPACE=1 unshare -m bash "$0" "$@" || status=$?
    exit $status
  fi
  KERULINO_IN_READ_ONLY_NAMESPACE=1 exec bash "$0" "$@"
fi

work=$(mktemp -d)
pid=
per_user=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kerulino
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  wineserver -k 2>/dev/null || true
  if [ "$(id -u)" = 0 ]; then umount "$work/game" 2>/dev/null || true; fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work" "$per_user"
}
trap cleanup EXIT
failure_shot="$shots/read-only-failure.png"
. "$(dirname "${BASH_SOURCE[0]}")/program_windows.sh"
rm -rf "$per_user"

mkdir "$work/game"
copy_game "$dist" "$work/game/"
# An earlier save beside the program: an adult at 48, 32 whose intellect is 40.
{
  head -c 8 "$work/game/Pelko.kr" | tail -c 4
  printf '\x30\x00\x00\x00\x20\x00\x00\x00\x00'
  head -c 24 /dev/zero
  printf '\x28\x29\x2a\x50\x5a\x14\x03\x32\x07\x09\x00'
} >"$work/game/SaveData.dat"
cp "$work/game/SaveData.dat" "$work/old.dat"
if [ "$(id -u)" = 0 ]; then
  mount --bind "$work/game" "$work/game"
  mount -o remount,ro,bind "$work/game"
else
  chmod a-w "$work/game"
fi
if touch "$work/game/probe" 2>/dev/null; then fail "the game folder could not be made read-only"; fi

intellect_of() { od -An -tu1 -j 37 -N 1 "$1" | tr -d ' '; }

# Started with the old save: no greeting, the window at the saved place.
wine "$work/game/Kerulino.exe" >/dev/null 2>&1 &
pid=$!
read -r _ bx by < <(wait_main_window 1)
[ "$bx $by" = "51 54" ] || fail "the window is at $bx,$by, not at the saved place's 51,54: the old save was not read"
# The save button (client 12..40 x 161..189).
click_at $((bx + 26)) $((by + 175))
for _ in $(seq 1 50); do
  [ -f "$per_user/SaveData.dat" ] && [ "$(stat -c %s "$per_user/SaveData.dat")" = 48 ] && break
  sleep 0.2
done
sleep 1
import -window root "$shots/wine-read-only-saved.png"
[ "$(stat -c %s "$per_user/SaveData.dat" 2>/dev/null)" = 48 ] ||
  fail "no 48-byte SaveData.dat in %APPDATA%\\Kerulino"
[ "$(intellect_of "$per_user/SaveData.dat")" = 40 ] || fail "the per-user save does not hold the old save's creature"
cmp -s "$work/old.dat" "$work/game/SaveData.dat" || fail "the save beside the program changed"
[ "$(find "$work/game" -mindepth 1 | wc -l)" = 6 ] || fail "the read-only folder holds other files now: $(ls "$work/game")"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
wineserver -k 2>/dev/null || true

# The per-user save is read from now on: moved to 100, 60 there, the window
# comes up at that place.
printf '\x64\x00\x00\x00\x3c\x00\x00\x00' | dd of="$per_user/SaveData.dat" bs=1 seek=4 conv=notrunc 2>/dev/null
wine "$work/game/Kerulino.exe" >/dev/null 2>&1 &
pid=$!
read -r _ bx by < <(wait_main_window 1)
[ "$bx $by" = "103 82" ] || fail "the window is at $bx,$by, not at the per-user save's place 103,82"
echo "read-only folder: the old save read, saved to %APPDATA%\\Kerulino, read from there afterwards"
