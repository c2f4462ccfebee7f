#!/usr/bin/env bash
# Fails when shellcheck finds a fault in any shell script of the repository:
# the scripts, the tests' scripts and the CI entry point. Sourced files are
# followed from the sourcing script's folder.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

if ! command -v shellcheck >/dev/null; then
  echo "shellcheck is missing: run scripts/install-deps.sh" >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t scripts < <(git ls-files -- '*.sh' .ci/run)
else
  mapfile -t scripts < <(find . -path ./build -prune -o -type f \( -name '*.sh' -o -path ./.ci/run \) -print | sort)
fi
if shellcheck --external-sources --source-path=SCRIPTDIR "${scripts[@]}"; then
  echo "shellcheck finds nothing in ${#scripts[@]} scripts"
else
  echo "shellcheck found faults (see above)" >&2
  exit 1
fi
