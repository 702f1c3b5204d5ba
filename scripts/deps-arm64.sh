#!/usr/bin/env bash
# Installs what the 64-bit Arm cross build needs (the aarch64 cross compiler, qemu to run the result and
# the arm64 builds of the game's libraries), only when some are missing.
set -euo pipefail
# The arm64 builds of the libraries the game links. Debian 12 leaves the JACK alternative behind SDL2's
# mixer unresolved across architectures unless it is named.
arm64_packages=(libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libjack-dev
  libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev)
# Built for the machine itself; glm and nlohmann-json are headers only, one package for every architecture.
# python3 runs scripts/compare-png.py, which compares the two processors' screenshots.
host_packages=(crossbuild-essential-arm64 qemu-user-static cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev fonts-dejavu-core python3)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
need_arch=false
dpkg --print-foreign-architectures | grep -qx arm64 || need_arch=true
missing=()
for p in "${host_packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${arm64_packages[@]}"; do installed "$p:arm64" || missing+=("$p:arm64"); done
[ "$need_arch" = false ] && [ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if [ "${CI:-}" = "true" ]; then sudo_cmd=(sudo -n); else sudo_cmd=(sudo); fi
fi
export DEBIAN_FRONTEND=noninteractive
if [ "$need_arch" = true ]; then
  echo "Adding the arm64 architecture"
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi
echo "Installing: ${missing[*]}"
# Another apt run on the machine holds the lock for a while: wait for it rather than fail.
apt=(apt-get -y -qq -o DPkg::Lock::Timeout=600)
"${sudo_cmd[@]}" "${apt[@]}" update
"${sudo_cmd[@]}" "${apt[@]}" install --no-install-recommends "${missing[@]}"
