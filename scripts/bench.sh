#!/usr/bin/env bash
# Builds and runs the benchmarks (by hand, never in CI). Each figure comes
# beside a baseline measured in the same run: loading against reading the
# raw bytes, a query against one pass over the lines, a click against the
# bare query.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh bench
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DPUNTWIJZER_BUILD_TESTS=OFF -DPUNTWIJZER_BUILD_BENCH=ON
cmake --build build/bench -j "$(nproc)"
build/bench/bench/ranking_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
QT_QPA_PLATFORM=offscreen build/bench/bench/click_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
