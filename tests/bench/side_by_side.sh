#!/usr/bin/env bash
# Idle figures of several programs measured side by side: the runs are
# interleaved (one run of each program in turn, RUNS rounds), so that the
# machine's load falls on all of them alike.
#   side_by_side.sh SECONDS RUNS [--minimise] PROGRAM[@ARG][%DIALOG] ...
# A program may carry one argument after '@' (kerulino_minimal_x11_window@100)
# and, for the game, a dialog to open before measuring after '%'
# (kerulino%info, kerulino%collection: measure_idle.sh --dialog).
# Prints each run and, per program, the medians of CPU % of a core,
# wake-ups a second and VmHWM in MB. KERULINO_SAVE as for measure_idle.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=$1 runs=$2
shift 2
mode=()
if [ "${1:-}" = --minimise ]; then mode=(--minimise); shift; fi
programs=("$@")
declare -A lines
for ((r = 1; r <= runs; ++r)); do
  for p in "${programs[@]}"; do
    invocation=${p%%%*} dialog=()
    [ "$p" != "$invocation" ] && dialog=(--dialog "${p#*%}")
    program=${invocation%%@*} arg=()
    [ "$invocation" != "$program" ] && arg=("${invocation#*@}")
    line=$("$here/measure_idle.sh" "$seconds" 1 "${mode[@]}" "${dialog[@]}" -- "$program" "${arg[@]}" | awk '/^run/ {print $(NF-2), $(NF-1), $NF}')
    echo "round $r $p: $line"
    lines[$p]+="$line"$'\n'
  done
done
for p in "${programs[@]}"; do
  printf '%s' "${lines[$p]}" | awk -v p="$p" '
    {cpu[NR] = $1; wk[NR] = $2; mb[NR] = $3}
    function med(a, n,   i, j, t, b) { for (i = 1; i <= n; i++) b[i] = a[i];
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (b[j] < b[i]) { t = b[i]; b[i] = b[j]; b[j] = t }
      return b[int((n + 1) / 2)] }
    END { printf "median %s: cpu %.3f %% of a core, %.1f wake-ups/s, %.1f MB\n", p, med(cpu, NR), med(wk, NR), med(mb, NR) }'
done
