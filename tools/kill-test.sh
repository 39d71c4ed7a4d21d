#!/usr/bin/env bash
# Kills the saving headless game with SIGKILL at random moments, ROUNDS times (1000 by default), and
# checks the database after each kill. The suite runs the same test with 20 rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy INKWALL_KILL_ROUNDS="${1:-1000}"
"$build/inkwall_tests" --gtest_filter='KillSafety.*'
