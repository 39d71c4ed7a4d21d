#!/usr/bin/env bash
# Builds everything with AddressSanitizer + UndefinedBehaviorSanitizer (clang) into build-asan/ and
# runs the whole suite there; any finding fails its test. About 25 s of tests after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-3}"
CXX="${CXX:-clang++}" cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINKWALL_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build-asan --output-on-failure -j"$jobs"
