#!/usr/bin/env bash
# Installs what is missing, builds the test tree (gcc) with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test headless through CTest. Then builds the
# whole tree again with clang in the fuzz configuration (build/fuzz, the tree
# scripts/fuzz.sh fuzzes in; the fuzzers are built, not run) and replays the fuzz corpora
# from it, so code that only one of the two compilers takes fails here.
#
# The trees build one after the other, each with every core: either build keeps all cores
# busy on its own, and two at once would only share them and double the memory the links
# need at their peak. CHECK_JOBS caps the parallel jobs (every core by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${CHECK_JOBS:-$(nproc)}

cmake -S . -B build/check -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKILN_SANITIZE=ON -DKILN_WERROR=ON
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKILN_FUZZ=ON \
    -DKILN_BENCH=OFF -DKILN_WERROR=ON
cmake --build build/check -j "$jobs"
cmake --build build/fuzz -j "$jobs"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/check --output-on-failure -j "$jobs" --timeout 600
# The clang tree's own tests are the corpus replays; the rest already ran above.
ctest --test-dir build/fuzz --output-on-failure -j "$jobs" --timeout 600 -R '^fuzz_replay_' \
    --no-tests=error
