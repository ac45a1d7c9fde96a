#!/usr/bin/env bash
# Installs what is missing, checks the code's layout, builds, and runs
# every test: the unit tests as built; held keys on the real window under
# an X server, and the window closed by Alt+F4; the window on a Wayland
# compositor; the fuzz target for a
# minute; the Debian package's checks; the installed package (as root
# only); the program built for Windows and tested under Wine (the window
# too, with a Qt for Windows); and the unit tests and the closing window
# once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# Any failure or sanitizer finding fails the run.
#
# Every test is a CTest test with a label; each stage builds its tree and
# runs its test preset (CMakePresets.json). Without arguments it runs every
# stage; name stages to run only those, in the order given:
#     bash scripts/test.sh unit sanitize
# Stages: format unit keys wayland fuzz package installed windows sanitize.
# One test alone: ctest --preset windows -R upgrade (after its stage has
# built the tree).
set -euo pipefail
cd "$(dirname "$0")/.."

all_stages=(format unit keys wayland fuzz package installed windows sanitize)
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  if [[ ! " ${all_stages[*]} " == *" $stage "* ]]; then
    echo "usage: $0 [$(IFS='|'; echo "${all_stages[*]}")]..." >&2
    exit 2
  fi
done

scripts/install-deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Configures and builds a tree (quietly; its output is shown when it fails).
built() {
  local preset=$1
  shift
  mkdir -p build
  if ! { cmake --preset "$preset" "$@" && cmake --build "build/$preset" -j "$jobs"; } > "build/$preset.log" 2>&1; then
    cat "build/$preset.log"
    exit 1
  fi
}

format() {
  echo "== the code's layout (.clang-format)"
  local files
  files=$(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) | sort)
  [ -n "$files" ] || { echo "format: no source files found" >&2; exit 1; }
  xargs clang-format --dry-run --Werror <<< "$files"
  echo "all $(wc -l <<< "$files") source files as clang-format lays them out"
}

unit() {
  echo "== build and test"
  built release
  ctest --preset unit -j "$jobs"
}

keys() {
  echo "== hold Return, Enter and Space on the real window, and close it by Alt+F4 (Xvfb, XTEST, a busy process beside it)"
  built release
  ctest --preset keys
}

wayland() {
  echo "== the real window on a Wayland compositor (sway, headless; its virtual keyboard and mouse)"
  built release
  ctest --preset wayland
}

fuzz() {
  echo "== fuzz the ranking file reader (${FUZZ_SECONDS:-60} s)"
  built fuzz
  local corpus=build/fuzz/corpus
  mkdir -p "$corpus"
  cp tests/fixtures/*.txt tests/fixtures/check/*.txt "$corpus"/
  cp examples/ranking.txt "$corpus"/example-ranking.txt
  # A file of 5003 empty lines: more than the store holds.
  printf '\n%.0s' $(seq 1 5003) > "$corpus"/full-store.txt
  # Long enough inputs to fill the store's 5001 lines.
  if ! build/fuzz/fuzz/fuzz_ranking -max_total_time="${FUZZ_SECONDS:-60}" -max_len=16384 \
      -artifact_prefix=build/fuzz/ "$corpus" > build/fuzz/fuzz.log 2>&1; then
    cat build/fuzz/fuzz.log
    echo "The fuzz target found a fault; the input is saved under build/fuzz/." >&2
    exit 1
  fi
  # libFuzzer's last line: "Done N runs in S second(s)".
  local done_line
  done_line=$(grep -E '^Done [0-9]+ runs' build/fuzz/fuzz.log || true)
  [ -n "$done_line" ] || { cat build/fuzz/fuzz.log; echo "fuzz: the target ran no input" >&2; exit 1; }
  echo "fuzz: $done_line, no fault"
}

# The package's tree, built with Debian's hardening flags.
package_built=0
package_tree() {
  [ "$package_built" = 0 ] || return 0
  local cppflags cxxflags ldflags
  # Assigned first, so that a failing dpkg-buildflags stops the script.
  cppflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
  cxxflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
  ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
  built package -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
  package_built=1
}

package() {
  echo "== build and check the Debian package"
  package_tree
  ctest --preset package
}

installed() {
  echo "== install the package, run the installed programs, remove it (as root)"
  package_tree
  ctest --preset installed
}

windows() {
  echo "== cross-build for Windows; its test programs, the checker, the window, the zip and the installer under Wine"
  local started=$SECONDS
  # (It needs the release tree's table generator, and its window to compare with.)
  built release
  scripts/build-windows.sh
  ctest --preset windows -j "$jobs"
  echo "Windows stage: $((SECONDS - started)) s"
}

sanitize() {
  echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer (the unit tests, and the window closed by Alt+F4)"
  built sanitize
  ctest --preset sanitize -j "$jobs"
}

for stage in "${stages[@]}"; do "$stage"; done
