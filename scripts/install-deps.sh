#!/usr/bin/env bash
# Installs every Debian package that building, running and testing BRINDLEMOOR needs.
# Only what is missing is installed; nothing happens when everything is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-16 libclang-rt-16-dev
  freeglut3-dev libglew-dev libgl-dev libx11-dev
  libopenal-dev libopenal1 libstb-dev libspeexdsp-dev
  console-data
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-apps x11-utils imagemagick sox libsox-fmt-all vorbis-tools openbox wmctrl
  xfwm4 dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
