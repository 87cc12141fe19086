#!/usr/bin/env bash
# Installs what is missing, builds the release tree with its data set and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKILN_TESTS=OFF -DKILN_BENCH=OFF
cmake --build build/release
exec ./build/release/quillmoor2
