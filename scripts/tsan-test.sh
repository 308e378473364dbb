#!/usr/bin/env bash
# Builds with the thread sanitizer (its own build folder, build/tsan) and runs every test under
# it: unit and scene tests and the end-to-end tests against the local servers. Kept apart from
# ./test because it is a second full build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
build=build/tsan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DROTLAN_SANITIZE=thread >/dev/null
cmake --build "$build" -j "$jobs"

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan-suppressions.txt"
export ROTLAN_BINARY="$PWD/$build/app/rotlan"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
