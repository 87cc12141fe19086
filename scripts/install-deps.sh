#!/usr/bin/env bash
# Installs the Debian packages the build, the data tools and the tests need, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  liblua5.1-0-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev libminizip-dev libutfcpp-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libopenmpt-dev libsndfile1-dev
  libfreetype-dev fonts-dejavu-core fonts-liberation fonts-urw-base35
  librsvg2-dev librsvg2-bin libcairo2-dev libfontconfig-dev libboost-graph-dev ccache
  libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth libxml2-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
