# Shared by the Wine checks of Kerulino.exe (sourced, not run): failing with
# a screenshot, the program's visible X windows, and a click.

# Fails the check; with failure_shot set, a screenshot of the screen goes there.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${failure_shot:-}" ]; then import -window root "$failure_shot" 2>/dev/null || true; fi
  exit 1
}

# The visible top-level X windows of the program, as "id x y width height".
program_windows() {
  local id
  for id in $(xdotool search --onlyvisible --class 'kerulino' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    echo "$id $X $Y $WIDTH $HEIGHT"
  done
}

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
}
