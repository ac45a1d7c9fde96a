#!/usr/bin/env bash
# Cross-builds Puntwijzer for 64-bit Windows with MinGW-w64 and tests it
# under Wine.
#
# With a Qt for Windows (below) it builds the window, Puntwijzer.exe, the
# checker and every test program; runs the tests under Wine; checks that
# puntwijzer-check.exe says what the Linux build says on every fixture;
# packs a portable zip and an installer (CPack); and checks the real window under
# Wine against the Linux window, the zip in a fresh Wine, and the
# installer's silent install and uninstall (scripts/check-windows.sh).
# Without one it builds and tests the library and the checker alone, and
# says so.
#
# The Qt for Windows is PUNTWIJZER_QT_WINDOWS (a tarball, or a folder that
# holds bin/Qt6Core.dll) or else ../shared/qt-mingw/qt-6.4.2-mingw-x64.tar.xz
# beside the clone (scripts/qt-windows.sh finds it).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
build=build/windows

scripts/install-deps.sh windows
. scripts/summary.sh

sdk=$(scripts/qt-windows.sh)

# The Unicode tables are written at build time by a program that runs on
# this machine: the one of the Linux build (the windows preset takes it
# from there). The same tree gives the Linux checker to compare with below.
cmake --preset release > /dev/null
cmake --build build/release -j "$jobs" --target make_unicode_tables puntwijzer-check > /dev/null

if [ -n "$sdk" ]; then
  echo "Windows: Qt for Windows in $sdk"
  # Debian's Qt 6.4.2 runs the host tools (moc, rcc, uic) for it (the preset says so).
  PUNTWIJZER_QT_SDK=$sdk cmake --preset windows -DPUNTWIJZER_BUILD_UI=ON
else
  summary "Windows: the window skipped, no Qt for Windows (set PUNTWIJZER_QT_WINDOWS, see the README's Windows section); the library and the checker are built and tested"
  PUNTWIJZER_QT_SDK= cmake --preset windows -DPUNTWIJZER_BUILD_UI=OFF
fi
cmake --build "$build" -j "$jobs"

# A fresh Wine of its own, with the fonts of a Windows machine; the Qt DLLs
# are found in the SDK (Wine passes no QT_* variable on: the test programs
# choose the offscreen platform themselves).
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$PWD/$build/wine"
scripts/wine-prefix.sh "$WINEPREFIX"
# One Wine server for the prefix while its programs run, two at a time
# under ctest: without one, two programs starting together race to start
# it ("recvmsg: Connection reset by peer"). It is started before any
# program of the prefix (wine-prefix.sh has waited for the last to end).
# Wine's own programs (its services, its desktop) start with the first
# program and then stay as long as the server does; they are started
# here, with no output, since they would keep open the output pipe of
# whatever program started them.
wineserver -p
trap 'wineserver -k 2> /dev/null || true' EXIT
# The SDK's DLLs, on drive Z:, which is the root of this machine's files.
[ -n "$sdk" ] && export WINEPATH="Z:${sdk//\//\\}\\bin"
# (With the window, its test program, which starts what Qt needs of Wine.)
if [ -n "$sdk" ]; then
  wine "$build/window_tests.exe" --gtest_list_tests < /dev/null > /dev/null 2>&1
else
  wine cmd /c exit 0 < /dev/null > /dev/null 2>&1
fi
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" | tee "$build/ctest.log"
summary "Windows tests under Wine: $(grep -o '[0-9]*% tests passed.*' "$build/ctest.log")"

# The Linux checker to compare with, built above from the same sources.
linux_check=build/release/src/check/puntwijzer-check
windows_check="$PWD/$build/src/check/puntwijzer-check.exe"
compared=0
for file in tests/fixtures/check/*.txt; do
  name=$(basename "$file")
  linux_status=0
  linux_out=$(cd tests/fixtures/check && "../../../$linux_check" "$name" 2>&1) || linux_status=$?
  windows_status=0
  # The console writes CR LF, as Windows programs do. (pipefail: the status is wine's.)
  windows_out=$(cd tests/fixtures/check && wine "$windows_check" "$name" 2>&1 | tr -d '\r') || windows_status=$?
  if [ "$linux_out" != "$windows_out" ] || [ "$linux_status" != "$windows_status" ]; then
    echo "puntwijzer-check.exe differs from the Linux build on $name:" >&2
    diff <(echo "$linux_out"; echo "exit $linux_status") <(echo "$windows_out"; echo "exit $windows_status") >&2 || true
    exit 1
  fi
  compared=$((compared + 1))
done
summary "puntwijzer-check.exe under Wine: the same output and exit status as on Linux for all $compared fixtures"
wineserver -k
trap - EXIT

[ -n "$sdk" ] || exit 0

# The portable zip and the installer, by CPack from the install rules
# (packaging/windows).
(cd "$build" && cpack > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
# The packages as cpack names them.
made=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$build/cpack.log")
zip=$(grep '\.zip$' <<< "$made" || true)
installer=$(grep -- '-setup\.exe$' <<< "$made" || true)
[ -f "$zip" ] && [ -f "$installer" ] || { cat "$build/cpack.log"; echo "cpack made no zip or no installer" >&2; exit 1; }
summary "Windows: $(basename "$zip") ($(du -k "$zip" | cut -f1) KiB), $(basename "$installer") ($(du -k "$installer" | cut -f1) KiB), by CPack"

scripts/check-windows.sh "$build" "$zip" "$installer"
