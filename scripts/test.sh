#!/usr/bin/env bash
# Installs what is missing, builds natively, with sanitizers and for 32-bit
# Windows, and runs every test. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

bash scripts/install-deps.sh

echo "== native build"
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native -j"$jobs"

echo "== sanitizer build (ASan + UBSan)"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKERULINO_SANITIZE=ON >/dev/null
cmake --build build/asan -j"$jobs"

echo "== Windows cross build (mingw-w64 i686)"
cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DKERULINO_HOST_BUILD="$root/build/native" >/dev/null
cmake --build build/win32 -j"$jobs"

status=0
echo "== native tests"
ctest --test-dir build/native --output-on-failure -j"$jobs" || status=1
echo "== sanitizer tests"
# Leak detection stays on; only the known third-party leaks are named in the
# suppression file.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan_suppressions.txt:print_suppressions=0" \
  ctest --test-dir build/asan --output-on-failure -j"$jobs" || status=1
echo "== Windows tests under Wine"
bash scripts/wine-ctest.sh build/win32 || status=1
exit $status
