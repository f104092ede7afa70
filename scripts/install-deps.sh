#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  # The click-latency client of bench/measure.sh (XTest clicks, DAMAGE events).
  libxtst-dev libxdamage-dev
  xvfb xdotool imagemagick x11-utils xclip
  # The Debian package (make deb: cpack finds the dependencies with
  # dpkg-shlibdeps and file) and its checks: the desktop entry, the
  # software-centre data, the manual pages, and GLib's launcher (gio).
  dpkg-dev file desktop-file-utils appstream man-db libglib2.0-bin
  # The real-desktop test: Xorg with the dummy video driver, a window
  # manager, and xrandr to read the screen's mode.
  xserver-xorg-core xserver-xorg-video-dummy openbox x11-xserver-utils
  # Other desktops: icewm, xfwm4 and mutter (with a session bus for their
  # settings), and weston with XWayland and Mesa's EGL and GL drivers (the
  # window surface on Wayland is drawn through GL), and the libdecor plugin
  # the game's package recommends (window frames on Wayland).
  icewm xfwm4 mutter dbus-daemon weston xwayland libegl-mesa0 libgl1-mesa-dri libdecor-0-plugin-1-cairo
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
