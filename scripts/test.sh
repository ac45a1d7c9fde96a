#!/usr/bin/env bash
# Installs what is missing, checks the code's layout, builds, and runs
# every test: the unit tests as built; held keys on the real window under
# an X server, and the window closed by Alt+F4; the window on a Wayland
# compositor; the Debian package's checks, and the installed package (as
# root only); the program built for Windows and tested under Wine (the
# window too, with a Qt for Windows); the unit tests and the closing
# window once more under AddressSanitizer and UndefinedBehaviorSanitizer;
# and the fuzz target for a minute. Any failure or sanitizer finding fails
# the run.
#
# Every test is a CTest test with a label; each stage runs its test preset
# (CMakePresets.json) in its build tree. Without arguments it runs every
# stage; name stages to run only those:
#     bash scripts/test.sh unit sanitize
# Stages: format unit keys wayland package windows sanitize fuzz.
# One test alone: ctest --preset windows -R upgrade (after its stage has
# built the tree).
#
# Three lanes run side by side: one builds the trees (release, windows,
# sanitize, fuzz, in that order) and then fuzzes; one runs the held keys'
# tests and then the Windows tests, and one every other stage's, each as
# soon as its tree is built.
# Each stage's output goes to build/stages/STAGE.log, shown when it fails;
# the time of each stage is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

all_stages=(format unit keys wayland package windows sanitize fuzz)
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  if [[ ! " ${all_stages[*]} " == *" $stage "* ]]; then
    echo "usage: $0 [$(IFS='|'; echo "${all_stages[*]}")]..." >&2
    exit 2
  fi
done
wanted() { [[ " ${stages[*]} " == *" $1 "* ]]; }

scripts/install-deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
started=$SECONDS
logs=build/stages
rm -rf "$logs"
mkdir -p "$logs"

# Runs a step with its output in its log, and records its status, its time
# and the CPU time of the processes it waited for (bash's "times", whose
# second line is its children's user and system time).
step() {
  local name=$1 status=0 from=$SECONDS cpu
  shift
  printf '[%4d s] %s started\n' $((SECONDS - started)) "$name"
  (
    code=0
    "$@" || code=$?
    times > "$logs/$name.cpu"
    exit "$code"
  ) > "$logs/$name.log" 2>&1 || status=$?
  cpu=$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
    "$logs/$name.cpu" 2> /dev/null)
  echo "$name $status $((SECONDS - from)) ${cpu:-0}" >> "$logs/times"
  if [ "$status" = 0 ]; then
    printf '[%4d s] %s passed (%d s)\n' $((SECONDS - started)) "$name" $((SECONDS - from))
  else
    printf '[%4d s] %s FAILED (%d s): build/stages/%s.log\n' $((SECONDS - started)) "$name" $((SECONDS - from)) "$name"
  fi
  return "$status"
}

# Configures and builds a tree. Then the tests that need it may start.
build() {
  local preset=$1
  shift
  cmake --preset "$preset" "$@" && cmake --build "build/$preset" -j "$jobs"
}

# The release tree is the package's too: built with Debian's hardening flags.
build_release() {
  local cppflags cxxflags ldflags
  # (Run as a step, where a failing command does not stop a function by itself.)
  cppflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) || return 1
  cxxflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) || return 1
  ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS) || return 1
  build release -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" || return 1
  # Four stages' ctest runs read this tree at once, and each would list the
  # test programs' cases anew into the same files (GoogleTest's discovery,
  # at test time) as another reads them: they are listed once, here.
  ctest --test-dir build/release -N > /dev/null
}

# The fuzz target alone, with the release tree's writer of the Unicode tables.
build_fuzz() {
  cmake --preset fuzz && cmake --build build/fuzz -j "$jobs" --target fuzz_ranking
}

format_check() {
  local files
  files=$(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) | sort)
  [ -n "$files" ] || { echo "format: no source files found" >&2; return 1; }
  xargs clang-format --dry-run --Werror <<< "$files" || return 1
  echo "all $(wc -l <<< "$files") source files as clang-format lays them out"
}

fuzz_run() {
  local corpus=build/fuzz/corpus
  mkdir -p "$corpus" &&
    cp tests/fixtures/*.txt tests/fixtures/check/*.txt "$corpus"/ &&
    cp examples/ranking.txt "$corpus"/example-ranking.txt || return 1
  # A file of 5003 empty lines: more than the store holds.
  printf '\n%.0s' $(seq 1 5003) > "$corpus"/full-store.txt || return 1
  # Long enough inputs to fill the store's lines.
  build/fuzz/fuzz/fuzz_ranking -max_total_time="${FUZZ_SECONDS:-60}" -max_len=16384 \
    -artifact_prefix=build/fuzz/ "$corpus" || {
    echo "The fuzz target found a fault; the input is saved under build/fuzz/." >&2
    return 1
  }
  # libFuzzer's last line: "Done N runs in S second(s)".
  grep -qE '^Done [0-9]+ runs' "$logs/fuzz.log" || { echo "fuzz: the target ran no input" >&2; return 1; }
}

# The trees each stage needs.
needs() {
  case $1 in
    unit | keys | wayland | package) echo release ;;
    windows) echo "release windows" ;;
    sanitize) echo sanitize ;;
    fuzz) echo "release fuzz" ;;
  esac
}
trees=()
for tree in release windows sanitize fuzz; do
  for stage in "${stages[@]}"; do
    if [[ " $(needs "$stage") " == *" $tree "* ]]; then
      trees+=("$tree")
      break
    fi
  done
done

# Waits until a tree is built; fails when its build failed.
ready() {
  local tree=$1
  while [ ! -e "$logs/$tree.done" ]; do sleep 1; done
  [ "$(cat "$logs/$tree.done")" = 0 ]
}

# While the builds lane works, every core is busy: the tests that need a busy
# machine beside the program then let their own CPU-bound neighbour rest
# (tests/platform/busy.py), which would only slow the builds.
export PUNTWIJZER_BUSY_BESIDE="$PWD/$logs/building"

# Lane 1: the builds, one after another, each with every core; then the fuzzing.
build_lane() {
  local tree status
  : > "$PUNTWIJZER_BUSY_BESIDE"
  for tree in "${trees[@]}"; do
    status=0
    case $tree in
      release) step build-release build_release || status=$? ;;
      windows) step build-windows scripts/build-windows.sh || status=$? ;;
      fuzz) step build-fuzz build_fuzz || status=$? ;;
      *) step "build-$tree" build "$tree" || status=$? ;;
    esac
    echo "$status" > "$logs/$tree.done"
  done
  if wanted fuzz && ready fuzz; then step fuzz fuzz_run || true; fi
  rm -f "$PUNTWIJZER_BUSY_BESIDE"
}

# Lanes 2 and 3: each stage's tests, as soon as their tree is built; the
# held keys' while the Windows tree builds, then the Windows tests (Wine,
# mostly waiting), beside the others.
test_lane() {
  local stage tree ok
  for stage in "$@"; do
    wanted "$stage" || continue
    ok=1
    for tree in $(needs "$stage"); do ready "$tree" || ok=0; done
    if [ "$ok" = 0 ]; then
      echo "$stage 1 0 0" >> "$logs/times"
      printf '[%4d s] %s not run: its build failed\n' $((SECONDS - started)) "$stage"
      continue
    fi
    case $stage in
      unit | windows | sanitize) step "$stage" ctest --preset "$stage" -j "$jobs" || true ;;
      *) step "$stage" ctest --preset "$stage" || true ;;
    esac
  done
}

if wanted format; then step format format_check || true; fi
build_lane &
lanes=($!)
test_lane keys windows &
lanes+=($!)
test_lane unit package wayland sanitize
wait "${lanes[@]}"

# What ran, how long it took, and the output of what failed.
failed=0
echo
echo "step               status   seconds   CPU-s"
while read -r name status seconds cpu; do
  printf '%-18s %-8s %7d %7d\n' "$name" "$([ "$status" = 0 ] && echo passed || echo FAILED)" "$seconds" "$cpu"
  [ "$status" = 0 ] || failed=1
done < "$logs/times"
printf '%-18s %-8s %7d\n' "all" "" $((SECONDS - started))
if [ "$failed" = 1 ]; then
  while read -r name status _; do
    [ "$status" = 0 ] && continue
    [ -s "$logs/$name.log" ] || continue
    echo
    echo "== $name failed; its output (build/stages/$name.log):"
    cat "$logs/$name.log"
  done < "$logs/times"
  exit 1
fi
