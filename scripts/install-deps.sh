#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the project builds, tests and runs with.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core
  # The oblique faces the tests draw with.
  fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev
  # The click-latency client of bench/measure.sh (XTest clicks, DAMAGE events).
  libxtst-dev libxdamage-dev
  xvfb xdotool imagemagick x11-utils xclip
  # The Debian packages (make deb: dpkg-buildpackage with debhelper) and
  # their checks: lintian, the desktop entry, the software-centre data, the
  # manual pages, and GLib's launcher (gio).
  dpkg-dev debhelper lintian file desktop-file-utils appstream man-db libglib2.0-bin
  # scripts/deb-cleanroom.sh: the packages built, installed, upgraded and
  # purged in fresh chroots (piuparts brings debootstrap).
  piuparts
  # The real-desktop test: Xorg with the dummy video driver, a window
  # manager, and xrandr to read the screen's mode.
  xserver-xorg-core xserver-xorg-video-dummy openbox x11-xserver-utils
  # Other desktops: icewm, xfwm4 and mutter (with a session bus for their
  # settings), and weston with XWayland and Mesa's EGL and GL drivers (the
  # window surface on Wayland is drawn through GL), and the libdecor plugin
  # the game's package recommends (window frames on Wayland).
  icewm xfwm4 mutter dbus-daemon weston xwayland libegl-mesa0 libgl1-mesa-dri libdecor-0-plugin-1-cairo
  # make mutants: the script, and ccache so that a mutant rebuilds quickly
  # (gcov comes with gcc).
  python3 ccache
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
