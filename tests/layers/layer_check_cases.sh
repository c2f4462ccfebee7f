#!/usr/bin/env bash
# The layer check against small trees made here: a clean one passes, and each
# kind of fault it exists for (an include up the ladder, two units including
# each other round a loop, two folders doing so, a tool part reaching past its
# rank) fails with its own message.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree <name> <file:include>...: a tree of files, each including the next
# names given after its colon (comma-separated).
tree() {
  local dir=$work/$1 entry file includes inc
  shift
  mkdir -p "$dir"
  for entry in "$@"; do
    file=${entry%%:*}
    includes=${entry#*:}
    mkdir -p "$dir/$(dirname "$file")"
    : >"$dir/$file"
    IFS=, read -ra list <<<"$includes"
    for inc in "${list[@]}"; do
      [ -n "$inc" ] && echo "#include \"$inc\"" >>"$dir/$file"
    done
  done
  echo "$dir"
}

# expect <pass|fail> <what the output must say> <tree>
expect() {
  local want=$1 says=$2 dir=$3 out status=0
  out=$(bash "$check" "$dir" 2>&1) || status=$?
  if { [ "$want" = pass ] && [ $status != 0 ]; } || { [ "$want" = fail ] && [ $status = 0 ]; } ||
    ! grep -qF -- "$says" <<<"$out"; then
    echo "FAIL: $(basename "$dir"): wanted $want saying '$says', got status $status:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

expect pass "every include points down" "$(tree clean \
  life/a.cpp:life/a.h,media/m.h life/a.h:media/m.h media/m.h:platform/win32.h platform/win32.h:)"
expect fail "life/ (layer 5) includes app/ (layer 6)" "$(tree upward life/a.cpp:app/b.h app/b.h:)"
expect fail "units include each other round a loop: " "$(tree unit_loop \
  life/a.cpp:life/a.h,life/b.h life/a.h: life/b.cpp:life/b.h,life/c.h life/b.h: life/c.cpp:life/a.h life/c.h:)"
expect fail "folders include each other round a loop: " "$(tree folder_loop \
  platform/portable/x/one.cpp:platform/portable/y/two.h platform/portable/y/two.h: \
  platform/portable/y/three.cpp:platform/portable/x/four.h platform/portable/x/four.h:)"
expect fail "data/ (layer 8) includes tools/ (layer 8)" "$(tree data_into_tools \
  data/generator/g.cpp:tools/container.h tools/container.h:)"
expect pass "every include points down" "$(tree data_into_core \
  data/generator/g.cpp:tools/core/png.h tools/core/png.h:media/m.h media/m.h:)"

[ $failures = 0 ] && echo "the layer check catches every case" || exit 1
