#!/usr/bin/env bash
# Installs what is missing, builds the game with its default data and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
# The program as players get it: a Release build, stripped, beside its data
# files in dist/ (a folder of its own, so that the test builds stay as they are).
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target dist
game=build/release/dist/kerulino
if [ ! -x "$game" ]; then
  echo "The game program is not built yet: the build made the libraries and tests only." >&2
  exit 1
fi
exec "$game" "$@"
