#!/usr/bin/env bash
# The monkey soak: the whole program played at random on the headless display
# for a number of game days from one seed; the same seed plays the same game.
#
#   scripts/soak.sh [-s SEED] [-d DAYS] [--plain]
#
#   -s SEED   the seed (default: from the clock, printed so the run replays)
#   -d DAYS   game days to play over all runs (default 25: a whole life and more)
#   --plain   the plain build instead of the sanitizer build (ASan + UBSan)
#
# A game day takes about 2 seconds in the plain build and 20 under the
# sanitizers. Exits non-zero on a crash, a hang, a leak or a bad save.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seed=$(date +%s)
days=25
build=build/asan
flags=(-DKERULINO_SANITIZE=ON)
while [ $# -gt 0 ]; do
  case "$1" in
    -s) seed=$2; shift 2 ;;
    -d) days=$2; shift 2 ;;
    --plain) build=build/native; flags=(); shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target kerulino_soak >/dev/null
echo "soak: seed $seed, $days days ($build)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan_suppressions.txt:print_suppressions=0" \
  "$build/tests/soak/kerulino_soak" --seed "$seed" --days "$days"
