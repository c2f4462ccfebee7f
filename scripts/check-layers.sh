#!/usr/bin/env bash
# Keeps the layers of docs/ARCHITECTURE.md true. Fails when
#  - an include in the game's code, the data generator or the tools points
#    up the ladder: a part may include itself and the parts ranked below it;
#    parts of the same rank may not include each other;
#  - two units (a source and its header, named alike) include each other,
#    directly or round a longer loop, in any folder;
#  - two folders include each other (a folder and the folders inside it count
#    as one here: the seam platform/win32.h and its portable half belong
#    together);
#  - creature/ uses a platform header or file access.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# A file belongs to the longest part below whose path starts its own.
declare -A rank=(
  [platform]=0
  [program]=1 [creature]=1 [resources]=1
  [media]=2
  [controls]=3
  [dialogs]=4
  [life]=5
  [app]=6
  [tools/core]=7
  [tools]=8 [data]=8
  [tools/guide]=9
)

# The part that holds path $1, or nothing when it is outside every part.
part_of() {
  local path=$1 best=""
  for p in "${!rank[@]}"; do
    case $path in
      "$p"/*) [ ${#p} -gt ${#best} ] && best=$p ;;
    esac
  done
  printf '%s' "$best"
}

# The game's sources: every file but the tests and the build folders.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- '*.h' '*.cpp' '*.inc'
  else
    find . -path ./build -prune -o -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -print | sed 's|^\./||'
  fi | grep -v '^tests/' || true
}

bad=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

while IFS= read -r file; do
  from=$(part_of "$file")
  while IFS=: read -r line target; do
    # Includes name paths from the repository's root; a bare name is a file
    # beside the including one.
    [ -f "$target" ] || target="$(dirname "$file")/$target"
    [ -f "$target" ] || continue
    [ "${target%.*}" = "${file%.*}" ] || echo "${file%.*} ${target%.*}" >>"$edges"
    to=$(part_of "$target")
    if [ -z "$from" ] || [ -z "$to" ] || [ "$from" = "$to" ]; then continue; fi
    if [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
      echo "$file:$line: $from/ (layer ${rank[$from]}) includes $to/ (layer ${rank[$to]}): $target"
      bad=1
    fi
  done < <(grep -nE '^\s*#\s*include\s+"[^"]+"' "$file" | sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/')
done < <(sources)

# Loops between units, and between folders that do not hold each other.
report_loops() {
  local what=$1 found
  found=$(tsort 2>&1 >/dev/null | sed -n 's/^tsort: \([^:]*\)$/\1/p' | tr '\n' ' ' || true)
  if [ -n "$found" ]; then
    echo "$what include each other round a loop: $found"
    bad=1
  fi
}
report_loops "units" <"$edges"
report_loops "folders" < <(awk '{ a = $1; b = $2; sub(/\/[^\/]*$/, "", a); sub(/\/[^\/]*$/, "", b);
       if (index(a "/", b "/") != 1 && index(b "/", a "/") != 1) print a, b }' "$edges" | sort -u)

# creature/ is pure logic: no platform header, no file access.
if grep -rsn --include='*.h' --include='*.cpp' -E '#\s*include\s+[<"](platform/|cstdio|fstream|filesystem|unistd\.h|fcntl\.h)' creature; then
  echo "creature/ must stay pure logic: no platform header, no file access"
  bad=1
fi

# The portable layer's displays sit below its window system: display/ is
# given the window system's calls (display.h) and includes nothing of user/.
if grep -rn --include='*.h' --include='*.cpp' -E '#\s*include\s+"platform/portable/user/' platform/portable/display; then
  echo "platform/portable/display/ must not include platform/portable/user/"
  bad=1
fi

if [ $bad -ne 0 ]; then
  echo "includes point up the layers or round a loop (see docs/ARCHITECTURE.md)"
  exit 1
fi
echo "every include points down the layers, and no units or folders include each other"
