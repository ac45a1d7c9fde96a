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

format() {
  echo "== the code's layout (.clang-format)"
  find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 clang-format --dry-run --Werror
  echo "every file as clang-format lays it out"
}

unit() {
  echo "== build and test"
  cmake --preset release
  cmake --build build/release -j "$jobs"
  ctest --test-dir build/release --output-on-failure -j "$jobs"
}

keys() {
  echo "== hold Return, Enter and Space on the real window (Xvfb, XTEST, a busy process beside it)"
  cmake --preset release > /dev/null
  cmake --build build/release -j "$jobs" --target Puntwijzer > /dev/null
  scripts/check-held-keys.sh build/release/src/app/Puntwijzer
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
  tail -n 3 build/fuzz/fuzz.log
}

packaged=0
package() {
  echo "== build and check the Debian package"
  packaged=1
  mkdir -p build
  scripts/check-package.sh > build/check-package.log 2>&1 || { cat build/check-package.log; exit 1; }
  grep -E '^(package|the package|package checks)' build/check-package.log
}

installed() {
  echo "== install the package, run the installed programs, remove it"
  # The package of these sources, not one left from an earlier run.
  [ "$packaged" = 1 ] || package
  scripts/check-installed.sh
}

windows() {
  echo "== cross-build for Windows, run the tests and check the window, the zip and the installer under Wine"
  mkdir -p build
  local started=$SECONDS
  scripts/build-windows.sh > build/windows.log 2>&1 || { cat build/windows.log; exit 1; }
  grep -E '^(Windows|[0-9]+% tests passed|puntwijzer-check.exe|window under Wine|installer under Wine)' build/windows.log
  echo "Windows stage: $((SECONDS - started)) s"
}

sanitize() {
  echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
  cmake --preset sanitize
  cmake --build build/sanitize -j "$jobs"
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
}

for stage in "${stages[@]}"; do "$stage"; done
