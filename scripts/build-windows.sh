#!/usr/bin/env bash
# Cross-builds Puntwijzer for 64-bit Windows with MinGW-w64, in
# build/windows; `ctest --preset windows` then tests it under Wine.
#
# With a Qt for Windows (below) it builds the window, Puntwijzer.exe, the
# checker and every test program; without one the library and the checker
# alone, and says so.
#
# The Qt for Windows is PUNTWIJZER_QT_WINDOWS (a tarball, or a folder that
# holds bin/Qt6Core.dll) or else ../shared/qt-mingw/qt-6.4.2-mingw-x64.tar.xz
# beside the clone (scripts/qt-windows.sh finds it).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
build=build/windows

scripts/install-deps.sh windows
sdk=$(scripts/qt-windows.sh)

# The Unicode tables are written at build time by a program that runs on
# this machine: the one of the Linux build (the windows preset takes it
# from there). The same tree has the Linux programs the tests compare with.
# A tree configured already (as the test command configures it, with its
# flags) is only brought up to date.
[ -f build/release/build.ninja ] || cmake --preset release > /dev/null
cmake --build build/release -j "$jobs" > /dev/null

ui=ON
if [ -n "$sdk" ]; then
  echo "Windows: Qt for Windows in $sdk"
else
  echo "Windows: the window skipped, no Qt for Windows (set PUNTWIJZER_QT_WINDOWS, see the README's Windows section); the library and the checker are built and tested"
  ui=OFF
fi
# Debian's Qt 6.4.2 runs the host tools (moc, rcc, uic) for it (the preset says so).
cmake --preset windows -DCMAKE_FIND_ROOT_PATH="$sdk" -DPUNTWIJZER_BUILD_UI=$ui
cmake --build "$build" -j "$jobs"
