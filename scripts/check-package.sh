#!/usr/bin/env bash
# Builds the Debian package from a release build with Debian's hardening
# flags and checks it: its Depends names every Qt library the program
# links, the desktop entry, the AppStream metadata, that the package holds
# every installed file, and lintian. Needs no display. A package that fails
# a check is removed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/package

scripts/install-deps.sh package
. scripts/summary.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Assigned first, so that a failing dpkg-buildflags stops the script.
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake --preset package -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/puntwijzer_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/puntwijzer_*.deb)
trap 'status=$?; [ $status -eq 0 ] || rm -f "$deb"; exit $status' EXIT
summary "package: $deb"
depends=$(dpkg-deb --field "$deb" Depends)
echo "$depends"

# The Qt libraries the program links, each by the Debian package that has it.
qt_libraries=$(objdump -p "$build/src/app/Puntwijzer" | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ { print $2 }')
[ -n "$qt_libraries" ] || { echo "Puntwijzer links no Qt library?" >&2; exit 1; }
for library in $qt_libraries; do
  owner=$(dpkg-query -S "*/$library" | head -n 1 | cut -d: -f1)
  if ! grep -Eq "(^|, )$owner( |,|$)" <<< "$depends"; then
    echo "the package's Depends does not name $owner, which has $library" >&2
    exit 1
  fi
done
summary "the package depends on the packages of all $(wc -w <<< "$qt_libraries") Qt libraries the program links"

desktop-file-validate packaging/nl.puntwijzer.Puntwijzer.desktop
appstreamcli validate --no-net --explain "$build/packaging/nl.puntwijzer.Puntwijzer.metainfo.xml"

# Every file the install puts down is in the package.
staging=$(mktemp -d)
DESTDIR="$staging" cmake --install "$build" --prefix /usr > /dev/null
(cd "$staging" && find . -type f -o -type l | sed 's|^\./|/|' | sort) > "$build/installed.txt"
rm -rf "$staging"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' | sort > "$build/packaged.txt"
if missing=$(comm -23 "$build/installed.txt" "$build/packaged.txt") && [ -n "$missing" ]; then
  echo "installed but not in the package:" >&2
  echo "$missing" >&2
  exit 1
fi
summary "the package holds all $(wc -l < "$build/installed.txt") installed files"

lintian --fail-on error --info "$deb"
summary "package checks passed"
