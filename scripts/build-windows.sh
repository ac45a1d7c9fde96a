#!/usr/bin/env bash
# Cross-builds the ranking library, puntwijzer-check.exe and their tests for
# 64-bit Windows with MinGW-w64, runs the tests under Wine, and checks that
# puntwijzer-check.exe says the same as the Linux build, with the same exit
# status, on every fixture in tests/fixtures/check/. (The window needs Qt
# for Windows, which is not built here.)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
build=build/windows

scripts/install-deps.sh windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DPUNTWIJZER_BUILD_UI=OFF
cmake --build "$build" -j "$jobs"

# A fresh Wine of its own, quiet.
export WINEDEBUG=-all
export WINEPREFIX="$PWD/$build/wine"
rm -rf "$WINEPREFIX"
wine wineboot --init > /dev/null 2>&1
wine "$build/tests/ranking_tests.exe"
wine "$build/tests/check_tests.exe"

# The Linux checker to compare with, built from the same sources (an
# incremental build: only what changed is built again).
linux_check=build/release/src/check/puntwijzer-check
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/release -j "$jobs" --target puntwijzer-check > /dev/null
windows_check="$PWD/$build/src/check/puntwijzer-check.exe"
compared=0
cd tests/fixtures/check
for file in *.txt; do
  linux_status=0
  linux_out=$("../../../$linux_check" "$file" 2>&1) || linux_status=$?
  windows_status=0
  # The console writes CR LF, as Windows programs do. (pipefail: the status is wine's.)
  windows_out=$(wine "$windows_check" "$file" 2>&1 | tr -d '\r') || windows_status=$?
  if [ "$linux_out" != "$windows_out" ] || [ "$linux_status" != "$windows_status" ]; then
    echo "puntwijzer-check.exe differs from the Linux build on $file:" >&2
    diff <(echo "$linux_out"; echo "exit $linux_status") <(echo "$windows_out"; echo "exit $windows_status") >&2 || true
    exit 1
  fi
  compared=$((compared + 1))
done
echo "puntwijzer-check.exe under Wine: the same output and exit status as on Linux for all $compared fixtures"
