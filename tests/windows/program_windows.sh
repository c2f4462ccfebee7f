# shellcheck shell=bash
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

# Clicks Yes in the save question "id x y width height" and waits until the
# program (pid) has ended, as Yes must end it.
answer_yes_and_wait() {
  local qx qy qw qh
  read -r _ qx qy qw qh <<<"$1"
  click_at $((qx + qw / 2 - 36)) $((qy + qh - 22))
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end after Yes"
  wait "$pid" || true
  pid=
}

# Writes SaveData.dat: an adult creature at 48, 32 with the data stamp of the
# Pelko.kr in the current folder, so the game starts without its greeting.
write_adult_save() {
  {
    head -c 8 Pelko.kr | tail -c 4
    printf '\x30\x00\x00\x00\x20\x00\x00\x00\x00'
    head -c 24 /dev/zero
    printf '\x28\x29\x2a\x50\x5a\x14\x03\x32\x07\x09\x00'
  } >SaveData.dat
}
