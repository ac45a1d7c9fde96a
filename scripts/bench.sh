#!/usr/bin/env bash
# Builds and runs the benchmarks (by hand, never in CI). Each figure comes
# beside a floor measured in the same run:
# - loading a file (the full store, and long lines of 1, 10 and 50 MB)
#   against reading its raw bytes, a player's query with 10, 100 and 1000
#   points against one pass over the lines (ranking_bench);
# - the checker on 2400 look-alike spellings of one long name, at 9, 18 and
#   36 MB, against loading the same file (check_bench);
# - a click with its repaint, players in turn, against a bare chart view's
#   replace and repaint of as many points, at 10, 100 and 1000 (click_bench);
# - start-up until the window is on the screen, and peak memory (VmHWM),
#   against a minimal Qt window holding one chart view (startup_*), on a
#   screen of its own (Xvfb, which like a desktop's server does not reset
#   between starts), alternating the two, medians of 9 starts.
# `bench.sh windows` times instead the start-up of Puntwijzer.exe under Wine
# against the same floor built with the same Qt for Windows (after
# `ctest --preset windows` has made the zip).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = windows ]; then
  sdk=$(scripts/qt-windows.sh)
  zip=$(ls build/windows/Puntwijzer-*-windows-x64.zip 2> /dev/null | head -n 1)
  if [ -z "$sdk" ] || [ -z "$zip" ]; then
    echo "needs a Qt for Windows and the zip that ctest --preset windows makes" >&2
    exit 1
  fi
  window_title=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["title"])' build/release/window-facts.json)
  build=build/bench-windows
  cmake --preset windows -B "$build" -DCMAKE_FIND_ROOT_PATH="$sdk" -DPUNTWIJZER_BUILD_TESTS=OFF -DPUNTWIJZER_BUILD_BENCH=ON \
    -DPUNTWIJZER_PLATFORM_TESTS= \
    > /dev/null
  cmake --build "$build" -j "$(nproc)" --target startup_floor > /dev/null
  export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
  export HOME="$WINEPREFIX/home"  # Wine makes menu folders in its home: the prefix's own
  python3 tests/platform/wine.py create "$WINEPREFIX"
  cmake -E chdir "$WINEPREFIX/drive_c" cmake -E tar xf "$PWD/$zip"
  folder="$WINEPREFIX/drive_c/Puntwijzer"
  cp "$build/startup_floor.exe" "$folder"/
  cp examples/ranking.txt "$folder"/
  echo "Start-up under Wine to a window on the screen, example file (medians of ${STARTS:-9} starts):"
  STARTS=${STARTS:-9} FOLDER=$folder TITLE=$window_title xvfb-run -a -s "-screen 0 1200x800x24 -noreset" bash -c '
    wineserver -p  # one Wine server for every start, as on a running desktop
    measure() {  # program, title: prints microseconds to the window
      local start
      start=$(date +%s%N)
      (cd "$FOLDER" && exec wine "$1" > /dev/null 2>&1) &
      local pid=$!
      # Polled every 10 ms: xdotool'"'"'s own --sync looks only every 0.5 s.
      until xdotool search --onlyvisible --name "^$2\$" > /dev/null 2>&1; do sleep 0.01; done
      echo $(( ($(date +%s%N) - start) / 1000 ))
      # Stopped by its process id, and gone with its window before the next start.
      kill "$pid"
      wait "$pid" 2> /dev/null || true
    }
    median() { sort -n | awk "{ v[NR] = \$1 } END { print v[int((NR + 1) / 2)] }"; }
    measure "C:\\Puntwijzer\\startup_floor.exe" floor > /dev/null  # warm the caches
    floor=() program=()
    for _ in $(seq "$STARTS"); do
      floor+=("$(measure "C:\\Puntwijzer\\startup_floor.exe" floor)")
      program+=("$(measure "C:\\Puntwijzer\\Puntwijzer.exe" "$TITLE")")
    done
    wineserver -k
    f=$(printf "%s\n" "${floor[@]}" | median)
    p=$(printf "%s\n" "${program[@]}" | median)
    awk -v p="$p" -v f="$f" "BEGIN { printf \"  start-up   Puntwijzer.exe %6.1f ms   floor %6.1f ms   ratio %.2f   goal 1.05\\n\", p / 1000, f / 1000, p / f }"
  '
  exit 0
fi

# With "startup", only the start-up and memory figures.
scripts/install-deps.sh bench
cmake --preset bench
cmake --build build/bench -j "$(nproc)"
if [ "${1:-}" != startup ]; then
  build/bench/bench/ranking_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
    --benchmark_out=build/bench/ranking.json --benchmark_out_format=json
  build/bench/bench/check_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out=build/bench/check.json --benchmark_out_format=json
  QT_QPA_PLATFORM=offscreen build/bench/bench/click_bench --benchmark_repetitions=9 \
    --benchmark_report_aggregates_only=true --benchmark_out=build/bench/click.json --benchmark_out_format=json
  echo
  python3 scripts/bench-summary.py build/bench/ranking.json build/bench/click.json build/bench/check.json
fi

echo
echo "Start-up to a window on the screen, and peak memory once it has settled (0.5 s later), example file (medians of ${STARTS:-9} starts):"
bench=${BENCH_DIR:-$PWD/build/bench/bench}
export STARTS=${STARTS:-9}
xvfb-run -a -s "-screen 0 1200x800x24 -noreset" bash -c '
  cd examples
  measure() {  # prints "<ms to the window> <VmHWM kB>"
    local start line
    start=$(date +%s%N)
    line=$(QT_QPA_PLATFORM=xcb "$1" 2> /dev/null)
    echo "$(( (${line% *} - start) / 1000 )) ${line#* }"
  }
  median() { sort -n | awk "{ v[NR] = \$1 } END { print v[int((NR + 1) / 2)] }"; }
  measure "'"$bench"'/startup_floor" > /dev/null  # warm the caches
  for _ in $(seq "$STARTS"); do
    measure "'"$bench"'/startup_floor" >> /tmp/startup-floor.$$
    measure "'"$bench"'/startup_puntwijzer" >> /tmp/startup-program.$$
  done
  floor_us=$(cut -d" " -f1 /tmp/startup-floor.$$ | median)
  program_us=$(cut -d" " -f1 /tmp/startup-program.$$ | median)
  floor_kb=$(cut -d" " -f2 /tmp/startup-floor.$$ | median)
  program_kb=$(cut -d" " -f2 /tmp/startup-program.$$ | median)
  rm -f /tmp/startup-floor.$$ /tmp/startup-program.$$
  awk -v p="$program_us" -v f="$floor_us" -v pk="$program_kb" -v fk="$floor_kb" "BEGIN {
    printf \"  start-up   Puntwijzer %6.1f ms   floor %6.1f ms   ratio %.2f   goal 1.03\n\", p / 1000, f / 1000, p / f
    printf \"  VmHWM      Puntwijzer %6.1f MB   floor %6.1f MB   difference %+.1f MB   goal +3.0 MB\n\", pk / 1024, fk / 1024, (pk - fk) / 1024
  }"
'
