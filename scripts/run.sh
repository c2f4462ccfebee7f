#!/usr/bin/env bash
# Installs what is missing, builds the game with its default data and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
game=build/release/game/kerulino
if [ ! -x "$game" ]; then
  echo "The game program is not built yet: the build made the libraries and tests only." >&2
  exit 1
fi
exec "$game"
