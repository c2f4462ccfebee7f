#!/usr/bin/env bash
# The Linux program's command line: --help and --version print on standard
# output and exit 0, anything else prints the usage on standard error and
# exits 2; none of them starts the game (it would open no display here, take
# no lock and make no save folder).
# Usage: command_line.sh <program> <source folder>
set -euo pipefail
program=$1
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
version=$(dpkg-parsechangelog -l "$source/packaging/linux/changelog" -SVersion)
version=${version%%-*}
mkdir "$work/home" "$work/runtime" "$work/data"
chmod 700 "$work/runtime"

# Runs the program with the arguments; sets status, out and err. No display
# is named, so a game that started would say it has none and exit 1.
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_DATA_HOME="$work/data" timeout 10 "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  [ -z "$(find "$work/home" "$work/runtime" "$work/data" -mindepth 1)" ] || fail "kerulino $* started the game: it made $(find "$work/home" "$work/runtime" "$work/data" -mindepth 1)"
}
usage_line='Usage: kerulino [--help | --version]'

# Arguments; status; what standard output starts with; what standard error starts with
while IFS=';' read -r args want_status want_out want_err; do
  read -r -a argv <<<"$args"
  run "${argv[@]}"
  [ "$status" = "$want_status" ] || fail "kerulino $args exited with $status, not $want_status (stderr: $err)"
  if ! { [[ "$out" == "$want_out"* ]] && { [ -n "$want_out" ] || [ -z "$out" ]; }; }; then
    fail "kerulino $args printed on standard output: $out"
  fi
  if ! { [[ "$err" == "$want_err"* ]] && { [ -n "$want_err" ] || [ -z "$err" ]; }; }; then
    fail "kerulino $args printed on standard error: $err"
  fi
  if [ "$want_status" = 2 ]; then
    grep -qxF "$usage_line" <<<"$err" || fail "kerulino $args gave no usage on standard error: $err"
  fi
done <<EOF
--help;0;$usage_line;
-h;0;$usage_line;
--version;0;kerulino $version;
--bogus;2;;kerulino: unknown option '--bogus'
-x;2;;kerulino: unknown option '-x'
somefile;2;;kerulino: unexpected argument 'somefile'
--help --bogus;2;;kerulino: unknown option '--bogus'
--version extra;2;;kerulino: unexpected argument 'extra'
EOF
run --version
[ "$(sed -n 2p <<<"$out")" = "Copyright (C) 2026 Rindoma" ] || fail "kerulino --version gave no copyright line: $out"
echo "--help, -h and --version print and exit 0; unknown options and arguments print the usage on standard error and exit 2; none starts the game"
