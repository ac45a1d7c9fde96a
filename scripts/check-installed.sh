#!/usr/bin/env bash
# Installs the built Debian package, starts the installed programs as a
# user would, removes the package again and checks that none of its files
# is left. Needs root; as any other user it says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/summary.sh

if [ "$(id -u)" -ne 0 ]; then
  summary "installed package: skipped (installing and removing it needs root)"
  exit 0
fi
if dpkg-query -W -f='${Status}' puntwijzer 2> /dev/null | grep -q 'install ok installed'; then
  summary "installed package: skipped (puntwijzer is installed already and is left as it is)"
  exit 0
fi
. scripts/window-facts.sh
deb=$(ls build/package/puntwijzer_*.deb)
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$')

DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb" > build/install.log 2>&1 || { cat build/install.log; exit 1; }
folder=$(mktemp -d)
cleanup() {
  rm -rf "$folder"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y puntwijzer > build/remove.log 2>&1 || true
}
trap cleanup EXIT
cp examples/ranking.txt "$folder"/

# The window, started in a folder holding a ranking file on a display of
# its own, comes up: its title appears on the screen within 20 seconds.
# The server never resets (-noreset), so no connection falls into a reset.
if ! (cd "$folder" && TITLE=$window_title xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
      QT_QPA_PLATFORM=xcb /usr/bin/Puntwijzer > window.log 2>&1 &
      window=$!
      found=0
      timeout 20 xdotool search --sync --name "^$TITLE\$" > /dev/null && found=1
      kill "$window" 2> /dev/null
      [ "$found" = 1 ]'); then
  echo "installed package: /usr/bin/Puntwijzer showed no window within 20 seconds" >&2
  cat "$folder/window.log" >&2
  exit 1
fi

# The checker finds nothing in the example.
if ! out=$(cd "$folder" && /usr/bin/puntwijzer-check ranking.txt) || [ -n "$out" ]; then
  echo "installed package: /usr/bin/puntwijzer-check found fault with the example: $out" >&2
  exit 1
fi

trap - EXIT
rm -rf "$folder"
DEBIAN_FRONTEND=noninteractive apt-get remove -y puntwijzer > build/remove.log 2>&1 || { cat build/remove.log; exit 1; }
left=$(for file in $files; do [ -e "$file" ] || [ -L "$file" ] && echo "$file"; done || true)
if [ -n "$left" ]; then
  echo "installed package: files left after removing it:" >&2
  echo "$left" >&2
  exit 1
fi
summary "installed package: installed, both programs ran, removed without a trace ($(wc -w <<< "$files") files)"
