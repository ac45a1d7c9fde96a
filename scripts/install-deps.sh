#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing or packaging
# Puntwijzer needs and that are not installed yet.
# Usage: install-deps.sh run|test|bench|package|windows
set -euo pipefail

run_packages=(g++ make cmake ninja-build pkg-config libxcb-xkb-dev qt6-base-dev qt6-charts-dev fonts-liberation2)
package_packages=("${run_packages[@]}" dpkg-dev binutils file lintian desktop-file-utils appstream)
test_packages=("${package_packages[@]}" googletest libgtest-dev libgmock-dev clang clang-format libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth xdotool x11-utils x11-xserver-utils xclip openbox sway qt6-wayland grim libwayland-dev libxkbcommon-dev
  mutter xwayland pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-plugins-base gir1.2-gstreamer-1.0 python3-gst-1.0
  kwin-wayland kwin-style-breeze
  python3-dbus python3-gi nsis fonts-wine imagemagick icoutils
  python3 python3-pytest)
# Installed without the packages they recommend: KWin recommends the whole
# Plasma desktop, which the tests do not use.
without_recommends=(kwin-wayland kwin-style-breeze)
bench_packages=("${run_packages[@]}" libbenchmark-dev xvfb xauth)
# The window for Windows also needs Debian's Qt (its moc, rcc and uic, and
# the Linux window to compare with), a screen, fonts and NSIS.
windows_packages=(cmake make ninja-build g++ libxcb-xkb-dev g++-mingw-w64-x86-64-posix googletest wine wine64
  qt6-base-dev qt6-charts-dev fonts-liberation2 fonts-wine xvfb xauth xdotool x11-utils xclip imagemagick
  icoutils nsis binutils python3 python3-pytest)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  bench) wanted=("${bench_packages[@]}") ;;
  package) wanted=("${package_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  *) echo "usage: $0 run|test|bench|package|windows" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

plain=()
lean=()
for package in "${missing[@]}"; do
  if [[ " ${without_recommends[*]} " == *" $package "* ]]; then lean+=("$package"); else plain+=("$package"); fi
done
install_line="apt-get update"
[ ${#plain[@]} -eq 0 ] || install_line+=" && apt-get install -y ${plain[*]}"
[ ${#lean[@]} -eq 0 ] || install_line+=" && apt-get install -y --no-install-recommends ${lean[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  # Without root, sudo must be there and allow this user (it may ask for
  # the password); otherwise say what to run as root.
  if ! command -v sudo > /dev/null || ! sudo -v 2> /dev/null; then
    echo "Puntwijzer needs Debian packages that are not installed. Run this as root, then try again:" >&2
    echo "    $install_line" >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing missing Debian packages: ${missing[*]}"
"${sudo[@]}" apt-get update
# The installs wait up to five minutes for dpkg's lock, should another
# package manager hold it (unattended upgrades on a machine just started).
wait_for_dpkg=(-o DPkg::Lock::Timeout=300)
if [ ${#plain[@]} -gt 0 ]; then
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${wait_for_dpkg[@]}" "${plain[@]}"
fi
if [ ${#lean[@]} -gt 0 ]; then
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${wait_for_dpkg[@]}" --no-install-recommends \
    "${lean[@]}"
fi
