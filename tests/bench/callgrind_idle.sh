#!/usr/bin/env bash
# Instructions the game spends per 200 ms of idle play with its window shown
# on a private Xvfb screen: callgrind counts from four seconds after start for
# SECONDS (10 by default), divided into 200 ms ticks.
#   callgrind_idle.sh [--minimise] [--dialog info|collection] PROGRAM [SECONDS]
# With --minimise the window is minimised (xdotool) before counting; with
# --dialog the game's info or collection dialog is opened first (xdotool).
# KERULINO_SAVE, when set, is copied as SaveData.dat beside the program first.
# CALLGRIND_OPTIONS are passed on to valgrind (e.g. --dump-instr=yes), and
# KEEP_PROFILE names a file to keep the profile in.
set -euo pipefail
minimise=0 dialog=
while [ $# -gt 0 ]; do
  case $1 in
    --minimise) minimise=1; shift ;;
    --dialog) dialog=$2; shift 2 ;;
    *) break ;;
  esac
done
program=$1 seconds=${2:-10}
. "$(dirname "$0")/game_dialog.sh"
out=$(mktemp -d)
. "$(dirname "$0")/private_screen.sh"
private_screen
trap 'kill ${wm:-} $xvfb 2>/dev/null || true; rm -rf "$out" "${runtime:-}"' EXIT
# A runtime folder of its own, so that a game already running elsewhere does
# not make this one the second copy.
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime KERULINO_LOCK_DIR=$runtime
# Minimising needs a window manager; so does the game's first click.
if [ $minimise = 1 ] || [ -n "$dialog" ]; then
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
fi
if [ -n "${KERULINO_SAVE:-}" ]; then cp "$KERULINO_SAVE" "$(dirname "$program")/SaveData.dat"; fi
# shellcheck disable=SC2086  # CALLGRIND_OPTIONS holds several options
valgrind --tool=callgrind --instr-atstart=no ${CALLGRIND_OPTIONS:-} --callgrind-out-file="$out/cg.%p" "$program" >/dev/null 2>&1 &
pid=$!
sleep 4
if [ $minimise = 1 ]; then
  for w in $(xdotool search --pid "$pid" 2>/dev/null); do xdotool windowminimize "$w" 2>/dev/null || true; done
  sleep 1
fi
if [ -n "$dialog" ]; then
  open_game_dialog "$pid" "$dialog"
  sleep 2
fi
callgrind_control -i on $pid >/dev/null 2>&1
sleep "$seconds"
callgrind_control -d $pid >/dev/null 2>&1
sleep 0.5
kill $pid; wait $pid 2>/dev/null || true
# The dump asked for above, not the part from it to the program's end.
file=$(grep -L "Trigger: Program termination" "$out"/cg.* | head -1)
total=$(callgrind_annotate "$file" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); if (!t) t = $1} END {print t}')

echo "instructions: $total in ${seconds}s: $((total * 2 / (seconds * 10))) per 200 ms"
if [ -n "${KEEP_PROFILE:-}" ]; then cp "$file" "$KEEP_PROFILE"; fi
