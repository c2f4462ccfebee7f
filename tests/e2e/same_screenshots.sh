#!/usr/bin/env bash
# The README's screenshots in docs/ show what the build makes now: the same
# names, the same pixels.
# Usage: same_screenshots.sh <committed folder> <built folder> <name>...
set -euo pipefail
committed=$1
built=$2
shift 2
status=0
for name in "$@"; do
  if [ ! -f "$committed/$name.png" ]; then
    echo "FAIL: $committed/$name.png is missing" >&2
    status=1
    continue
  fi
  differ=$(compare -metric AE "$committed/$name.png" "$built/$name.png" null: 2>&1) || true
  if [ "$differ" != 0 ]; then
    echo "FAIL: $name.png: $differ pixels differ from the build's" >&2
    status=1
  fi
done
extra=$(cd "$committed" && find . -maxdepth 1 -name '*.png' -printf '%f\n' | sort | sed 's/\.png$//' |
  grep -vxF -f <(printf '%s\n' "$@")) || true
if [ -n "$extra" ]; then
  echo "FAIL: pictures in $committed that the build no longer makes: $extra" >&2
  status=1
fi
if [ $status -ne 0 ]; then
  echo "Copy the new pictures: cp $built/*.png $committed/" >&2
else
  echo "$# screenshots match the build's"
fi
exit $status
