#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb picks a free display number
# itself (-displayfd), so servers started side by side never race for one as
# xvfb-run -a does, and it does not reset when a client leaves, so a program
# that starts after another finds the same server.
# Usage: with-own-x.sh [WIDTHxHEIGHTxDEPTH] -- command [arguments]
set -euo pipefail
screen=1024x768x24
if [ "${1:-}" != "--" ]; then
  screen=${1:?usage: with-own-x.sh [WIDTHxHEIGHTxDEPTH] -- command}
  shift
fi
[ "${1:-}" = "--" ] || { echo "usage: with-own-x.sh [WIDTHxHEIGHTxDEPTH] -- command" >&2; exit 2; }
shift

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
number=
read -r number <"$fifo" || true
rm -f "$fifo"
if [ -z "$number" ]; then
  echo "with-own-x.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=:$number
# Not exec: the trap ends the server when the command is done.
status=0
"$@" || status=$?
exit "$status"
