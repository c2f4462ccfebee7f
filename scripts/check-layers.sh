#!/usr/bin/env bash
# Fails when an include in the game's code points up the layers of
# docs/ARCHITECTURE.md. A folder may include itself and the folders ranked
# below it; folders of the same rank may not include each other.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A rank=(
  [platform]=0
  [program]=1 [creature]=1 [resources]=1
  [media]=2
  [controls]=3
  [dialogs]=4
  [life]=5
  [app]=6
  [tools]=7
)

bad=0
for folder in "${!rank[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line text; do
    target=${text#*\"}
    target=${target%%/*}
    [ "$target" = "$folder" ] && continue
    if [ -z "${rank[$target]+set}" ]; then
      continue  # a header of the same folder, or one outside the game's folders
    fi
    if [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
      echo "$file:$line: $folder/ (layer ${rank[$folder]}) includes $target/ (layer ${rank[$target]}): ${text#*#}"
      bad=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.inc' -E '^\s*#\s*include\s+"[a-z_]+/' "$folder" || true)
done

# creature/ is pure logic: no platform header, no file access.
if grep -rn --include='*.h' --include='*.cpp' -E '#\s*include\s+[<"](platform/|cstdio|fstream|filesystem|unistd\.h|fcntl\.h)' creature; then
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
  echo "includes point up the layers (see docs/ARCHITECTURE.md)"
  exit 1
fi
echo "every include points down the layers"
