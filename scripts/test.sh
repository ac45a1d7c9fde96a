#!/usr/bin/env bash
# Installs what is missing, checks the code's layout, builds, and runs
# every test: once as built, held keys on the real window under an X
# server, the fuzz target for a minute, the Debian
# package's checks, the installed package (as root only), the program built
# for Windows and tested under Wine (the window too, with a Qt for
# Windows), and once more under AddressSanitizer and
# UndefinedBehaviorSanitizer. Any failure or sanitizer finding fails the run.
#
# Without arguments it runs every stage; name stages to run only those, in
# the order given:
#     bash scripts/test.sh unit sanitize
# Stages: format unit keys fuzz package installed windows sanitize.
set -euo pipefail
cd "$(dirname "$0")/.."

all_stages=(format unit keys fuzz package installed windows sanitize)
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

# Runs a stage's script with its output kept in build/NAME.log (shown when
# it fails), then shows the summary lines the script gave (scripts/summary.sh).
# A script that gave none checked nothing, and fails the stage.
summed() {
  local name=$1
  shift
  local log=build/$name.log summary=build/$name.summary
  mkdir -p build
  : > "$summary"
  PUNTWIJZER_SUMMARY="$PWD/$summary" "$@" > "$log" 2>&1 || { cat "$log"; exit 1; }
  if [ ! -s "$summary" ]; then
    cat "$log"
    echo "$name: the stage checked nothing" >&2
    exit 1
  fi
  cat "$summary"
}

# Builds a tree and runs its tests; a tree without tests fails.
build_and_test() {
  cmake --preset "$1"
  cmake --build "build/$1" -j "$jobs"
  ctest --test-dir "build/$1" --output-on-failure --no-tests=error -j "$jobs"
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
  build_and_test release
}

keys() {
  echo "== hold Return, Enter and Space on the real window (Xvfb, XTEST, a busy process beside it)"
  cmake --preset release > /dev/null
  cmake --build build/release -j "$jobs" --target Puntwijzer > /dev/null
  summed keys scripts/check-held-keys.sh build/release/src/app/Puntwijzer
}

fuzz() {
  echo "== fuzz the ranking file reader (${FUZZ_SECONDS:-60} s)"
  cmake --preset fuzz
  cmake --build build/fuzz -j "$jobs"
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

packaged=0
package() {
  echo "== build and check the Debian package"
  packaged=1
  summed package scripts/check-package.sh
}

installed() {
  echo "== install the package, run the installed programs, remove it"
  # The package of these sources, not one left from an earlier run.
  [ "$packaged" = 1 ] || package
  summed installed scripts/check-installed.sh
}

windows() {
  echo "== cross-build for Windows, run the tests and check the window, the zip and the installer under Wine"
  local started=$SECONDS
  summed windows scripts/build-windows.sh
  echo "Windows stage: $((SECONDS - started)) s"
}

sanitize() {
  echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
  build_and_test sanitize
}

for stage in "${stages[@]}"; do "$stage"; done
