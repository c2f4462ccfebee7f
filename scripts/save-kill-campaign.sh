#!/usr/bin/env bash
# Kills during saving: each trial saves a new creature over an old one and
# kills the saving process just before one of its file calls, chosen at
# random over the whole save; then a start reads the folder and must find the
# old or the new creature, never none and never anything else.
#   --rules linux|windows  windows: the C runtime's rename cannot replace a
#                          file (the save's one-step replace must not need it)
#   --trials N             kills per scenario (4 scenarios)
#   --faults               instead: failed calls must leave the old save
#                          exactly as it was (or, where no file can be made
#                          or the disk is too full to fill one, write in place)
# Prints the figures; exits non-zero when any trial lost or mixed a save.
# Long run:  bash scripts/save-kill-campaign.sh --trials 100 --rules windows
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
driver=$root/build/native/tests/save_kills/kerulino_save_driver
shim=$root/build/native/tests/save_kills/libkerulino_file_call_shim.so
data=$root/build/native/game
rules=linux trials=50 seed=$$ faults=0
while [ $# -gt 0 ]; do
  case $1 in
    --driver) driver=$2; shift ;;
    --shim) shim=$2; shift ;;
    --data) data=$2; shift ;;
    --rules) rules=$2; shift ;;
    --trials) trials=$2; shift ;;
    --seed) seed=$2; shift ;;
    --faults) faults=1 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
driver=$(realpath "$driver") shim=$(realpath "$shim") data=$(realpath "$data")
RANDOM=$seed
work=$(mktemp -d /tmp/kerulino-kills-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work KERULINO_LOCK_DIR=$work
game=$work/game

# A fresh game folder for one trial in the given scenario:
#   first      no save yet (the old creature is "none")
#   again      a save of creature 41
#   leftovers  a save of 41 and temporary files earlier crashes left
#   linked     SaveData.dat a link to elsewhere/mine.dat holding 41
prepare() {
  rm -rf "$game" "$work/elsewhere"
  mkdir -p "$game"
  cp "$data/Frame.kr" "$data/Button.kr" "$data/Pelko.kr" "$game/"
  [ "$1" = first ] && return
  (cd "$game" && "$driver" save 41 >/dev/null)
  case $1 in
    leftovers) head -c 48 /dev/zero >"$game/SaveData.tmp"; head -c 20 /dev/zero >"$game/SaveData.tmp1" ;;
    linked)
      mkdir -p "$work/elsewhere"
      mv "$game/SaveData.dat" "$work/elsewhere/mine.dat"
      ln -s "$work/elsewhere/mine.dat" "$game/SaveData.dat" ;;
  esac
}

shimmed() { (cd "$game" && env LD_PRELOAD="$shim" SHIM_RULES="$rules" "$@"); }
loaded() { (cd "$game" && "$driver" load); }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if [ "$faults" = 1 ]; then
  # call:errno, and what the save must report: 3 failed (old file kept), 0 written
  for fault in renameat:EIO renameat:ENOSPC write:ENOSPC fsync:EIO close:EIO create:EACCES full:ENOSPC; do
    for scenario in again linked; do
      prepare $scenario
      before=$(od -An -tx1 "$game/SaveData.dat" | tr -d ' \n')
      status=0
      shimmed env SHIM_FAIL=$fault "$driver" save 42 >/dev/null || status=$?
      after=$(od -An -tx1 "$game/SaveData.dat" | tr -d ' \n')
      got=$(loaded)
      leftover=$( (find "$game" "$work/elsewhere" -name 'SaveData.tmp*' 2>/dev/null || true) | wc -l)
      if [ "$fault" = create:EACCES ] || [ "$fault" = full:ENOSPC ]; then
        # No file may be made, or the disk is too full to fill one: the 48
        # bytes are overwritten in place.
        if [ $status != 0 ] || [ "$got" != 42 ]; then fail "$fault/$scenario: status $status, loaded $got"; fi
      else
        [ $status = 3 ] || fail "$fault/$scenario: the save reported $status"
        [ "$before" = "$after" ] || fail "$fault/$scenario: the old save changed"
        [ "$got" = 41 ] || fail "$fault/$scenario: loaded $got"
      fi
      [ "$leftover" = 0 ] || fail "$fault/$scenario: $leftover temporary files left"
      [ "$scenario" != linked ] || [ -L "$game/SaveData.dat" ] || fail "$fault/$scenario: the link was replaced"
      echo "fault $fault, $scenario: save status $status, loaded $got"
    done
  done
  # No file may be made and the old save is damaged (not 48 bytes): nothing
  # is written, and the damaged file stays as it was.
  prepare first
  head -c 47 /dev/urandom >"$game/SaveData.dat"
  before=$(od -An -tx1 "$game/SaveData.dat" | tr -d ' \n')
  status=0
  shimmed env SHIM_FAIL=create:EACCES "$driver" save 42 >/dev/null || status=$?
  if [ $status != 3 ] || [ "$(od -An -tx1 "$game/SaveData.dat" | tr -d ' \n')" != "$before" ]; then
    fail "in place over a damaged save: status $status"
  fi
  echo "fault create:EACCES over a 47-byte save: save status $status"
  # A full disk never grows a save in place: a damaged save stays as it was.
  prepare first
  head -c 47 /dev/urandom >"$game/SaveData.dat"
  before=$(od -An -tx1 "$game/SaveData.dat" | tr -d ' \n')
  status=0
  shimmed env SHIM_FAIL=full:ENOSPC "$driver" save 42 >/dev/null || status=$?
  if [ $status != 3 ] || [ "$(od -An -tx1 "$game/SaveData.dat" | tr -d ' \n')" != "$before" ]; then
    fail "full disk over a damaged save: status $status"
  fi
  [ -z "$(find "$game" -name 'SaveData.tmp*')" ] || fail "full disk over a damaged save: a temporary file left"
  echo "fault full:ENOSPC over a 47-byte save: save status $status"
  [ $failures = 0 ] && echo "faults: all kept the old save" || echo "faults: $failures failed"
  exit $((failures > 0))
fi

total=0 old=0 new=0 lost=0
for scenario in first again leftovers linked; do
  # How many counted file calls a whole save makes here.
  prepare $scenario
  shimmed env SHIM_COUNT_FILE="$work/count" "$driver" save 42 >/dev/null
  calls=$(cat "$work/count")
  [ "$(loaded)" = 42 ] || fail "$scenario: an uninterrupted save did not restore"
  s_old=0 s_new=0 s_lost=0
  for ((t = 0; t < trials; t++)); do
    prepare $scenario
    at=$((RANDOM % (calls + 1) + 1))  # calls + 1: killed after the last call
    shimmed env SHIM_KILL_AT=$at "$driver" save 42 >/dev/null 2>&1 || true
    got=$(loaded)
    expected_old=$([ $scenario = first ] && echo none || echo 41)
    if [ "$got" = 42 ]; then
      s_new=$((s_new + 1))
    elif [ "$got" = "$expected_old" ]; then
      s_old=$((s_old + 1))
    else
      s_lost=$((s_lost + 1))
      fail "$scenario: killed before call $at of $calls, the start found '$got'"
    fi
    if [ -e "$game/SaveData.dat" ] && [ ! -L "$game/SaveData.dat" ]; then
      size=$(stat -c %s "$game/SaveData.dat")
      [ "$size" = 48 ] || fail "$scenario: killed at $at, SaveData.dat is $size bytes"
    fi
    [ "$scenario" != linked ] || [ -L "$game/SaveData.dat" ] || fail "$scenario: killed at $at, the link was replaced"
    # The next save after any crash succeeds and clears what was left.
    if [ $((t % 5)) = 0 ]; then
      (cd "$game" && "$driver" save 43 >/dev/null) || fail "$scenario: the save after a kill at $at failed"
      [ "$(loaded)" = 43 ] || fail "$scenario: the save after a kill at $at did not restore"
      [ -z "$(find "$game" -name 'SaveData.tmp*')" ] || fail "$scenario: leftovers after the next save"
    fi
  done
  echo "$rules rules, $scenario: $calls file calls per save, $trials kills: old $s_old, new $s_new, lost $s_lost"
  total=$((total + trials)) old=$((old + s_old)) new=$((new + s_new)) lost=$((lost + s_lost))
done
echo "$rules rules: $total kills, old $old, new $new, lost $lost; $failures failed checks"
exit $((failures > 0))
