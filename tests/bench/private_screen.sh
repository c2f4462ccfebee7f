# shellcheck shell=bash
# Sourced by the measuring scripts. private_screen starts Xvfb on a display
# number nobody uses (Xvfb picks it), exports it as DISPLAY and leaves the
# server's process id in $xvfb for the caller's clean-up.
private_screen() {
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  # shellcheck disable=SC2034  # read by the sourcing script
  xvfb=$!
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=:$number
}
