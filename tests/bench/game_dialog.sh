# shellcheck shell=bash
# Sourced by the measuring scripts. open_game_dialog PID info|collection
# clicks the game's info or collection button in the main window of process
# PID (xdotool, on $DISPLAY), then moves the pointer off every window, and
# says so on stderr when no dialog window came up.
open_game_dialog() {
  local pid=$1 which=$2 window x y before after width height
  case $which in
    info) x=116 y=175 ;;        # the buttons' centres in the main window
    collection) x=86 y=175 ;;
    *) echo "open_game_dialog: no dialog named $which" >&2; return 1 ;;
  esac
  window=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
  if [ -z "$window" ]; then echo "open_game_dialog: no window of $pid" >&2; return 1; fi
  # The window holds the 200 x 200 client area inside a dialog frame as wide
  # on the left, right and bottom, and a caption above it.
  read -r width height < <(xdotool getwindowgeometry --shell "$window" |
    awk -F= '$1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2} END {print w, h}')
  x=$((x + (width - 200) / 2)) y=$((y + height - 200 - (width - 200) / 2))
  before=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
  xdotool mousemove --window "$window" $x $y click 1
  sleep 0.5
  xdotool mousemove 1020 760
  after=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
  if [ "$after" -le "$before" ]; then echo "open_game_dialog: no $which dialog came up" >&2; fi
}
