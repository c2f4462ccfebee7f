#!/usr/bin/env bash
# Fails when a C or C++ file of the tree differs from the project's .clang-format,
# and names each such file. Mend with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file" >&2
    status=1
  fi
done < <(git ls-files -z '*.c' '*.cpp' '*.h')
if [ "$status" -eq 0 ]; then echo "format: ok"; fi
exit $status
