#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing Puntwijzer
# needs and that are not installed yet. Usage: install-deps.sh run|test|bench
set -euo pipefail

run_packages=(g++ make cmake pkg-config qt6-base-dev qt6-charts-dev fonts-liberation2)
test_packages=("${run_packages[@]}" googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream)
bench_packages=("${run_packages[@]}" libbenchmark-dev)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  bench) wanted=("${bench_packages[@]}") ;;
  *) echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
