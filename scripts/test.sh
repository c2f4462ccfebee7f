#!/usr/bin/env bash
# Installs what is missing, builds natively, with sanitizers and for 32- and
# 64-bit Windows, and runs every test. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/install-deps.sh test

status=0
echo "== source format (.clang-format)"
bash scripts/check-format.sh || status=1
echo "== shell scripts (shellcheck)"
bash scripts/check-shell.sh || status=1

# The builds' settings live in CMakePresets.json; warnings are errors here.
echo "== native build"
cmake --preset native >/dev/null
cmake --build --preset native -j"$jobs"

echo "== sanitizer build (ASan + UBSan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"

echo "== Windows cross builds (mingw-w64 i686 and x86_64)"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j"$jobs"
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j"$jobs"

echo "== native tests"
ctest --preset native -j"$jobs" || status=1
echo "== sanitizer tests"
# Leak detection stays on; only the known third-party leaks are named in the
# suppression file (the asan test preset sets the options).
ctest --preset asan -j"$jobs" || status=1
echo "== Windows tests under Wine"
bash scripts/wine-ctest.sh build/win32 build/win64 || status=1
exit $status
