#!/usr/bin/env bash
# Installs what is missing, builds, and starts Puntwijzer on the example
# ranking file in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake --preset app
cmake --build build/app -j "$(nproc)"
cd examples
exec ../build/app/src/app/Puntwijzer
