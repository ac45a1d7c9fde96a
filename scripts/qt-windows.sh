#!/usr/bin/env bash
# Prints the folder of the Qt for Windows to build with, unpacking it once
# under build/qt-windows/, or prints nothing when there is none.
# It is PUNTWIJZER_QT_WINDOWS (a tarball, or a folder that holds
# bin/Qt6Core.dll) or else ../shared/qt-mingw/qt-6.4.2-mingw-x64.tar.xz
# beside the clone.
set -euo pipefail
cd "$(dirname "$0")/.."
source=${PUNTWIJZER_QT_WINDOWS:-}
shared=../shared/qt-mingw/qt-6.4.2-mingw-x64.tar.xz
[ -z "$source" ] && [ -f "$shared" ] && source=$shared
[ -n "$source" ] || exit 0
if [ -d "$source" ]; then
  sdk=$(realpath "$source")
else
  unpacked=build/qt-windows/$(sha256sum "$source" | cut -c1-16)
  if [ ! -f "$unpacked/.unpacked" ]; then
    rm -rf "$unpacked"
    mkdir -p "$unpacked"
    tar -C "$unpacked" -xf "$source"
    touch "$unpacked/.unpacked"
  fi
  core=$(find "$unpacked" -maxdepth 3 -path '*/bin/Qt6Core.dll' | head -n 1)
  [ -n "$core" ] || { echo "no bin/Qt6Core.dll in $source" >&2; exit 1; }
  sdk=$(realpath "$(dirname "$core")/..")
fi
[ -f "$sdk/bin/Qt6Core.dll" ] || { echo "no bin/Qt6Core.dll in $sdk" >&2; exit 1; }
echo "$sdk"
