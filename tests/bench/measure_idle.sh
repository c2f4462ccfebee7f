#!/usr/bin/env bash
# Idle cost of a program with its window shown on a private Xvfb screen:
# CPU of one core (scheduler run time from /proc), wake-ups a second (context
# switches of all its threads) and resident memory (VmHWM).
#   measure_idle.sh SECONDS RUNS [--minimise] [--dialog info|collection] -- PROGRAM [ARGS...]
# Each run starts the program afresh, lets it settle for two seconds, then
# measures SECONDS. Prints one line per run and the medians. With
# --minimise the window is minimised (xdotool) before measuring; with
# --dialog the game's info or collection button is clicked (xdotool) and the
# pointer moved off the game, so that the dialog stays open while measuring.
# KERULINO_SAVE, when set, is copied as SaveData.dat beside the program first.
set -euo pipefail
seconds=$1 runs=$2
shift 2
minimise=0 dialog=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case $1 in
    --minimise) minimise=1; shift ;;
    --dialog) dialog=$2; shift 2 ;;
    *) break ;;
  esac
done
[ "${1:-}" = -- ] && shift
program=$1
. "$(dirname "$0")/game_dialog.sh"

. "$(dirname "$0")/private_screen.sh"
private_screen
trap 'kill ${wm:-} $xvfb 2>/dev/null || true; rm -rf "${runtime:-}"' EXIT
# A runtime folder of its own, so that a game already running elsewhere does
# not make this one the second copy.
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime KERULINO_LOCK_DIR=$runtime
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
fi
sleep 0.5

switches() {  # context switches of every thread of $1
  local total=0 n
  for s in /proc/"$1"/task/*/status; do
    n=$(awk '/^(non)?voluntary_ctxt_switches/ {t += $2} END {print t}' "$s" 2>/dev/null || echo 0)
    total=$((total + n))
  done
  echo "$total"
}
# CPU seconds of every thread, to the nanosecond (the scheduler's own count;
# utime + stime come in 10 ms steps, too coarse for a fraction of a percent).
cpu() { cat /proc/"$1"/task/*/schedstat | awk '{t += $1} END {printf "%.6f", t / 1e9}'; }

results=()
for ((r = 1; r <= runs; ++r)); do
  if [ -n "${KERULINO_SAVE:-}" ]; then cp "$KERULINO_SAVE" "$(dirname "$program")/SaveData.dat"; fi
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 2
  if [ $minimise = 1 ]; then
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do xdotool windowminimize "$w" 2>/dev/null || true; done
    sleep 0.5
  fi
  if [ -n "$dialog" ]; then
    open_game_dialog "$pid" "$dialog"
    sleep 1
  fi
  c0=$(cpu $pid) s0=$(switches $pid) t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(cpu $pid) s1=$(switches $pid) t1=$(date +%s.%N)
  hwm=$(awk '/^VmHWM/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  line=$(awk -v c0="$c0" -v c1="$c1" -v s0="$s0" -v s1="$s1" -v t0="$t0" -v t1="$t1" -v h="$hwm" \
    'BEGIN {d = t1 - t0; printf "%.3f %.1f %.1f", 100 * (c1 - c0) / d, (s1 - s0) / d, h / 1024}')
  echo "run $r: cpu% wakeups/s MB: $line"
  results+=("$line")
done
median() { printf '%s\n' "${results[@]}" | awk -v f="$1" '{print $f}' | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
echo "median: cpu $(median 1) % of a core, $(median 2) wake-ups/s, $(median 3) MB resident"
