#!/usr/bin/env bash
# Builds the Debian package from a release build with Debian's hardening
# flags and checks it: the desktop entry, the AppStream metadata, that the
# package holds every installed file, and lintian. Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/package

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPUNTWIJZER_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/puntwijzer_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/puntwijzer_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Depends

desktop-file-validate packaging/nl.puntwijzer.Puntwijzer.desktop
appstreamcli validate --no-net --explain packaging/nl.puntwijzer.Puntwijzer.metainfo.xml

# Every file the install puts down is in the package.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
DESTDIR="$staging" cmake --install "$build" --prefix /usr > /dev/null
(cd "$staging" && find . -type f -o -type l | sed 's|^\./|/|' | sort) > "$build/installed.txt"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' | sort > "$build/packaged.txt"
if missing=$(comm -23 "$build/installed.txt" "$build/packaged.txt") && [ -n "$missing" ]; then
  echo "installed but not in the package:" >&2
  echo "$missing" >&2
  exit 1
fi
echo "the package holds all $(wc -l < "$build/installed.txt") installed files"

lintian --fail-on error --info "$deb"
echo "package checks passed"
