#!/usr/bin/env bash
# Installs what is missing, builds the game with its default data and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native -j"$(nproc)"
game=build/native/game/kerulino
if [ ! -x "$game" ]; then
  echo "The game program is not built yet: the build made the libraries and tests only." >&2
  exit 1
fi
exec "$game"
