#!/usr/bin/env bash
# Idle cost of Kerulino.exe under Wine, counted the way measure_idle.sh counts
# the native game, but over every process of the Wine prefix (the program,
# wineserver, explorer, services, winedevice, plugplay, svchost, rpcss): CPU
# of one core, context switches a second and VmHWM summed. Xvfb is not
# counted.
#   measure_wine.sh SECONDS RUNS EXE_FOLDER [PREFIX]
# PREFIX defaults to the one scripts/wine-ctest.sh makes for build/win32.
# KERULINO_SAVE, when set, is copied as SaveData.dat beside the program.
set -euo pipefail
seconds=$1 runs=$2 folder=$(cd "$3" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
WINEPREFIX=$(cd "${4:-$here/../../build/win32/wineprefix}" && pwd)
export WINEPREFIX
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

. "$(dirname "$0")/private_screen.sh"
private_screen
trap 'wineserver -k 2>/dev/null || true; kill ${wm:-} $xvfb 2>/dev/null || true' EXIT
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
fi
sleep 0.5

prefixPids() {  # every Wine process started with this WINEPREFIX
  for e in /proc/[0-9]*/environ; do
    case $(readlink "${e%/environ}/exe" 2>/dev/null) in */wine*) ;; *) continue ;; esac
    if { tr "\\0" "\\n" <"$e"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      p=${e#/proc/}; echo "${p%/environ}"
    fi
  done
}
sum() {  # $1: cpu | switches | hwm, over the pids given after it
  local what=$1; shift
  for p in "$@"; do
    case $what in
      cpu) cat /proc/"$p"/task/*/schedstat 2>/dev/null | awk '{t += $1} END {printf "%.6f\n", t / 1e9}' ;;
      switches) cat /proc/"$p"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ {t += $2} END {print t + 0}' ;;
      hwm) awk '/^VmHWM/ {print $2}' /proc/"$p"/status 2>/dev/null ;;
    esac
  done | awk '{t += $1} END {printf "%.6f", t}'
}

results=()
for ((r = 1; r <= runs; ++r)); do
  if [ -n "${KERULINO_SAVE:-}" ]; then cp "$KERULINO_SAVE" "$folder/SaveData.dat"; fi
  (cd "$folder" && exec wine Kerulino.exe >/dev/null 2>&1) &
  game=$!
  sleep 8  # Wine's own start-up and its services settle
  mapfile -t pids < <(prefixPids)
  c0=$(sum cpu "${pids[@]}") s0=$(sum switches "${pids[@]}") t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(sum cpu "${pids[@]}") s1=$(sum switches "${pids[@]}") t1=$(date +%s.%N)
  hwm=$(sum hwm "${pids[@]}")
  wineserver -k 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  line=$(awk -v c0="$c0" -v c1="$c1" -v s0="$s0" -v s1="$s1" -v t0="$t0" -v t1="$t1" -v h="$hwm" -v n="${#pids[@]}" \
    'BEGIN {d = t1 - t0; printf "%.3f %.1f %.1f %d", 100 * (c1 - c0) / d, (s1 - s0) / d, h / 1024, n}')
  echo "run $r: cpu% wakeups/s MB processes: $line"
  results+=("$line")
done
median() { printf '%s\n' "${results[@]}" | awk -v f="$1" '{print $f}' | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
echo "median: cpu $(median 1) % of a core, $(median 2) wake-ups/s, $(median 3) MB resident (summed)"
